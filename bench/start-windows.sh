#!/usr/bin/env bash
# The start of the Windows program under Wine against a bare Qt window (bench_bare.exe, a label
# with the title in a window of the main window's size) built with the same Qt and started from
# the same folder with the same DLLs: both started in turn on a virtual display with a window
# manager, in ROUNDS rounds of RUNS starts, Wine's server kept running between them (warm starts).
# Prints the time from the start to the first paint as the X server sees it and the resident
# memory 1.5 s after it, medians per round and over all starts, in a Wine prefix of its own made
# as the tests' (scripts/unter-wine.sh).
# The watcher erstbild comes from a Linux build; the program's folder is the one
# scripts/windows.sh installs into WINDOWS_BUILD/ablage; that build makes bench_bare.exe as well.
# Usage: bench/start-windows.sh WINDOWS_BUILD LINUX_BUILD [RUNS] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
runs=${3:-11}
rounds=${4:-3}
if [[ ${5:-} != --innen ]]; then
    exec "$root/scripts/xsitzung.sh" "$0" "$windows" "$linux" "$runs" "$rounds" --innen
fi
ordner=$(find "$windows/ablage" -mindepth 1 -maxdepth 1 -type d -name 'knuexeln-maker-*' | head -1)
if [[ -z $ordner || ! -f $windows/bench/bench_bare.exe ]]; then
    echo "no program folder in $windows/ablage or no bench/bench_bare.exe: run scripts/windows.sh" >&2
    exit 1
fi
tmp=$(mktemp -d)
export KNUEXELN_WINEPREFIX=$tmp/wine WINEPREFIX=$tmp/wine
trap 'wineserver -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
cp -r "$ordner" "$tmp/programm"
cp "$windows/bench/bench_bare.exe" "$tmp/programm/"
# Without its debug information, as the program's folder has the program.
x86_64-w64-mingw32-strip --strip-debug "$tmp/programm/bench_bare.exe"
watch=("$linux/bench/erstbild")
bare=("$root/scripts/unter-wine.sh" "" "$tmp/programm/bench_bare.exe")
maker=("$root/scripts/unter-wine.sh" "" "$tmp/programm/knuexeln-maker.exe")
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
verhaeltnis() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

messen() {
    local wie=$1 r i
    # Wine's server stays up for all starts; one start of each, unmeasured, warms the caches.
    wineserver -w
    wineserver -p
    "${watch[@]}" "${bare[@]}" >/dev/null
    "${watch[@]}" "${maker[@]}" >/dev/null
    for ((r = 1; r <= rounds; ++r)); do
        for ((i = 0; i < runs; ++i)); do
            "${watch[@]}" "${bare[@]}" >>"$tmp/bare$r"
            "${watch[@]}" "${maker[@]}" >>"$tmp/maker$r"
        done
        b=$(cut -d' ' -f1 "$tmp/bare$r" | median)
        m=$(cut -d' ' -f1 "$tmp/maker$r" | median)
        echo "round $r under Wine $wie, first paint, median of $runs: bare $b ms," \
            "knuexeln-maker $m ms, ratio $(verhaeltnis "$m" "$b")," \
            "load average $(cut -d' ' -f1 /proc/loadavg)"
        cat "$tmp/bare$r" >>"$tmp/bare"
        cat "$tmp/maker$r" >>"$tmp/maker"
    done
    bare_ms=$(cut -d' ' -f1 "$tmp/bare" | median)
    maker_ms=$(cut -d' ' -f1 "$tmp/maker" | median)
    bare_kb=$(cut -d' ' -f2 "$tmp/bare" | median)
    maker_kb=$(cut -d' ' -f2 "$tmp/maker" | median)
    echo "under Wine $wie, first paint, median of all $((runs * rounds)): bare ${bare_ms} ms," \
        "knuexeln-maker ${maker_ms} ms, ratio $(verhaeltnis "$maker_ms" "$bare_ms") (goal <= 1.1)"
    echo "under Wine $wie, memory 1.5 s after the first paint, median: bare ${bare_kb} kB," \
        "knuexeln-maker ${maker_kb} kB, ratio $(verhaeltnis "$maker_kb" "$bare_kb") (goal <= 1.2)"
    wineserver -k
}

# The first start makes the prefix.
"${watch[@]}" "${bare[@]}" >/dev/null
messen "($(/usr/lib/wine/wine64 --version))"
