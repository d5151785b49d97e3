#!/usr/bin/env bash
# Builds the fuzz targets with clang. "replay" runs every file of the seed corpora once (CI);
# "campaign SECONDS" fuzzes each target for that long, growing a corpus under build/fuzz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-replay}
"$root/scripts/setup.sh" clang
# libFuzzer comes with the runtime of the installed clang's own major version (14 on Debian 12,
# 18 on Ubuntu 24.04).
major=$(clang++ -dumpversion | cut -d. -f1)
"$root/scripts/setup.sh" "libclang-rt-$major-dev"
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0
for target in backup versionslesen skript; do
    seeds="$root/fuzz/corpus/$target"
    # A script of 20 options is some 13 kB; the other files fit in 4 kB.
    max_len=4096
    [[ $target == skript ]] && max_len=32768
    if [[ $mode == campaign ]]; then
        work="$build/corpus-$target"
        mkdir -p "$work"
        "$build/fuzz_$target" -max_total_time="${2:-600}" -max_len=$max_len -print_final_stats=1 \
            "$work" "$seeds"
    else
        "$build/fuzz_$target" -runs=0 "$seeds"/*
    fi
done
