#!/usr/bin/env bash
# Start-up of knuexeln-maker against a bare Qt Widgets window of the same size (bench_bare), each
# started in turn on a virtual display with a window manager: median time from process start to
# the first paint, as the X server sees it, and median resident memory 1.5 s after that paint
# (the program's update check is done by then) and, for comparison, 0.3 s after it (not yet begun).
# Needs openbox, xvfb, x11-utils and, to build the watcher, libxcb-damage0-dev (bench/run.sh
# installs them). Usage: bench/start.sh BUILD [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
runs=${2:-11}
if [[ ${3:-} != --innen ]]; then
    exec "$root/bench/xsitzung.sh" "$0" "$build" "$runs" --innen
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The program keeps its private folder under TMPDIR; ended from outside, it leaves it there.
export TMPDIR=$tmp XDG_RUNTIME_DIR=$tmp/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
bare=("$build/bench/bench_bare")
maker=("$build/src/knuexeln-maker")
watch=$build/bench/erstbild
# One start of each first, unmeasured, so that both meet warm file caches.
"$watch" "${bare[@]}" >/dev/null
"$watch" "${maker[@]}" >/dev/null
for ((i = 0; i < runs; ++i)); do
    "$watch" "${bare[@]}" >>"$tmp/bare"
    "$watch" "${maker[@]}" >>"$tmp/maker"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
bare_ms=$(cut -d' ' -f1 "$tmp/bare" | median)
maker_ms=$(cut -d' ' -f1 "$tmp/maker" | median)
bare_kb=$(cut -d' ' -f2 "$tmp/bare" | median)
maker_kb=$(cut -d' ' -f2 "$tmp/maker" | median)
bare_frueh=$(cut -d' ' -f3 "$tmp/bare" | median)
maker_frueh=$(cut -d' ' -f3 "$tmp/maker" | median)
echo "first paint, median of $runs: bare ${bare_ms} ms, knuexeln-maker ${maker_ms} ms," \
    "ratio $(awk "BEGIN {printf \"%.2f\", $maker_ms / $bare_ms}") (goal <= 1.2)"
echo "idle memory 1.5 s after the first paint, median: bare ${bare_kb} kB," \
    "knuexeln-maker ${maker_kb} kB, ratio $(awk "BEGIN {printf \"%.2f\", $maker_kb / $bare_kb}") (goal <= 1.3)"
echo "memory 0.3 s after the first paint, median: bare ${bare_frueh} kB," \
    "knuexeln-maker ${maker_frueh} kB, ratio $(awk "BEGIN {printf \"%.2f\", $maker_frueh / $bare_frueh}")"
