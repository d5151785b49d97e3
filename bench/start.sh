#!/usr/bin/env bash
# Start-up of the main window against a bare Qt window of the same size, side by side in one run
# under a virtual display: median time from process start to first paint, and idle memory.
# Usage: bench/start.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-15}
program="$build/bench/bench_start"
measure() {
    local kind=$1 start end rss
    start=$(date +%s%N)
    rss=$("$program" "$kind" | while read -r word value; do
        if [[ $word == painted ]]; then date +%s%N >"$tmp/$kind.end"; fi
        if [[ $word == rss ]]; then echo "$value"; fi
    done)
    end=$(cat "$tmp/$kind.end")
    echo "$(( (end - start) / 1000000 )) $rss"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for ((i = 0; i < runs; ++i)); do
    measure bare >>"$tmp/bare"
    measure form1 >>"$tmp/form1"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
bare_ms=$(cut -d' ' -f1 "$tmp/bare" | median)
form1_ms=$(cut -d' ' -f1 "$tmp/form1" | median)
bare_kb=$(cut -d' ' -f2 "$tmp/bare" | median)
form1_kb=$(cut -d' ' -f2 "$tmp/form1" | median)
echo "first paint, median of $runs: bare ${bare_ms} ms, Form1 ${form1_ms} ms," \
    "ratio $(awk "BEGIN {printf \"%.2f\", $form1_ms / $bare_ms}")"
echo "idle memory, median: bare ${bare_kb} kB, Form1 ${form1_kb} kB," \
    "ratio $(awk "BEGIN {printf \"%.2f\", $form1_kb / $bare_kb}")"
