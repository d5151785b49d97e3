#!/usr/bin/env bash
# Start-up of knuexeln-maker against a bare Qt Widgets window of the same size (bench_bare), each
# started in turn on a virtual display with a window manager, in ROUNDS rounds of RUNS starts:
# time from process start to the first paint, as the X server sees it, and resident memory 1.5 s
# after that paint and, for comparison, 0.3 s after it (the update check not yet begun). At 1.5 s
# the update check's download helper runs: where the build's update address is a port on
# 127.0.0.1, a server there takes the connection and never answers, so the helper is caught
# waiting as long as it can, and its memory is added in a row of its own. Prints each round's
# medians and then the median over all starts with the range of the rounds' ratios.
# Needs openbox, xvfb, x11-utils and, to build the watcher, libxcb-damage0-dev (bench/run.sh
# installs them). Usage: bench/start.sh BUILD [RUNS] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
runs=${2:-11}
rounds=${3:-4}
if [[ ${4:-} != --innen ]]; then
    exec "$root/scripts/xsitzung.sh" "$0" "$build" "$runs" "$rounds" --innen
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The program keeps its private folder under TMPDIR; ended from outside, it leaves it there.
export TMPDIR=$tmp XDG_RUNTIME_DIR=$tmp/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
bare=("$build/bench/bench_bare")
maker=("$build/src/knuexeln-maker")
watch=("$build/bench/erstbild")
adresse=$(sed -n 's/^KNUEXELN_UPDATE_URL:[A-Z]*=//p' "$build/CMakeCache.txt")
if [[ $adresse =~ ^https://127\.0\.0\.1:([0-9]+)/ ]]; then
    still=(--stiller-port "${BASH_REMATCH[1]}")
else
    still=()
    echo "note: the update address $adresse is not a port on 127.0.0.1; the helper's memory" \
        "depends on how fast that server answers"
fi
# One start of each first, unmeasured, so that both meet warm file caches.
"${watch[@]}" "${bare[@]}" >/dev/null
"${watch[@]}" "${still[@]}" "${maker[@]}" >/dev/null
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
verhaeltnis() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
for ((r = 1; r <= rounds; ++r)); do
    for ((i = 0; i < runs; ++i)); do
        "${watch[@]}" "${bare[@]}" >>"$tmp/bare$r"
        "${watch[@]}" "${still[@]}" "${maker[@]}" >>"$tmp/maker$r"
    done
    b=$(cut -d' ' -f1 "$tmp/bare$r" | median)
    m=$(cut -d' ' -f1 "$tmp/maker$r" | median)
    verhaeltnis "$m" "$b" >>"$tmp/ratios"
    echo >>"$tmp/ratios"
    echo "round $r, first paint, median of $runs: bare $b ms, knuexeln-maker $m ms," \
        "ratio $(verhaeltnis "$m" "$b")"
    cat "$tmp/bare$r" >>"$tmp/bare"
    cat "$tmp/maker$r" >>"$tmp/maker"
done
alle=$((runs * rounds))
bare_ms=$(cut -d' ' -f1 "$tmp/bare" | median)
maker_ms=$(cut -d' ' -f1 "$tmp/maker" | median)
bare_kb=$(cut -d' ' -f2 "$tmp/bare" | median)
maker_kb=$(cut -d' ' -f2 "$tmp/maker" | median)
bare_frueh=$(cut -d' ' -f3 "$tmp/bare" | median)
maker_frueh=$(cut -d' ' -f3 "$tmp/maker" | median)
maker_helfer=$(cut -d' ' -f4 "$tmp/maker" | median)
kleinste=$(sort -n "$tmp/ratios" | head -1)
groesste=$(sort -n "$tmp/ratios" | tail -1)
echo "first paint, median of all $alle: bare ${bare_ms} ms, knuexeln-maker ${maker_ms} ms," \
    "ratio $(verhaeltnis "$maker_ms" "$bare_ms"); the rounds' ratios $kleinste to $groesste" \
    "(goal <= 1.2 for each round's median)"
echo "memory 1.5 s after the first paint, median: bare ${bare_kb} kB," \
    "knuexeln-maker ${maker_kb} kB, ratio $(verhaeltnis "$maker_kb" "$bare_kb") (goal <= 1.3)"
echo "the same with the download helper that is running then: knuexeln-maker and helper" \
    "${maker_helfer} kB, ratio $(verhaeltnis "$maker_helfer" "$bare_kb")"
echo "memory 0.3 s after the first paint, median: bare ${bare_frueh} kB," \
    "knuexeln-maker ${maker_frueh} kB, ratio $(verhaeltnis "$maker_frueh" "$bare_frueh")"
