#!/usr/bin/env bash
# Configures and builds into the folder given as $1; further arguments go to CMake. The
# compiler's output goes to FOLDER/bau.log and shows only when the build fails, or with -v (or
# KNUEXELN_AUSFUEHRLICH=1); the placeholder line of the configure step always shows.
# Usage: scripts/build.sh [-v] FOLDER [CMAKE_ARGUMENT...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == -v ]]; then
    export KNUEXELN_AUSFUEHRLICH=1
    shift
fi
dir=$1
shift
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
if [[ ${KNUEXELN_AUSFUEHRLICH:-} == 1 ]]; then
    cmake --build "$dir" -j"$(nproc)"
    exit
fi
protokoll=$dir/bau.log
echo "Baue in $dir …"
if ! cmake --build "$dir" -j"$(nproc)" >"$protokoll" 2>&1; then
    cat "$protokoll" >&2
    echo "Der Bau ist fehlgeschlagen (Protokoll: $protokoll)." >&2
    exit 1
fi
