#!/usr/bin/env bash
# The first opening of the feedback window, each in a fresh process on a virtual display with a
# window manager: medians of the milliseconds until the window is made (browser module loaded,
# engine started), until its first paint, and until the browser has loaded its first page.
# Usage: bench/feedback.sh BUILD [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
runs=${2:-9}
if [[ ${3:-} != --innen ]]; then
    exec "$root/bench/xsitzung.sh" "$0" "$build" "$runs" --innen
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp XDG_RUNTIME_DIR=$tmp/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The engine refuses to run as root with its sandbox; only this measurement turns it off.
if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
"$build/bench/bench_feedback" >/dev/null 2>&1
for ((i = 0; i < runs; ++i)); do
    "$build/bench/bench_feedback" 2>/dev/null >>"$tmp/zeiten"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "first opening of the feedback window, median of $runs:" \
    "made $(cut -d' ' -f1 "$tmp/zeiten" | median) ms," \
    "shown $(cut -d' ' -f2 "$tmp/zeiten" | median) ms," \
    "first page loaded $(cut -d' ' -f3 "$tmp/zeiten" | median) ms (goal: shown < 1000 ms)"
