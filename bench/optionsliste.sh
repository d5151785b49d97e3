#!/usr/bin/env bash
# Loads backups of 1 000, 10 000 and 32 768 options into the shown window, each in a process of
# its own, first on X11 under a window manager (a virtual display, scripts/xsitzung.sh), where
# users are, then offscreen. Prints for each the time until the program is idle, the processor
# time, the peak memory and, after a load of one option, the time to remove all rows but the
# first; then how the time grows per tenfold of options (10 is linear growth: ten times the
# options, ten times the time). Best time of RUNS (default 3).
# Usage: bench/optionsliste.sh BUILD_DIR [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
runs=${2:-3}
if [[ ${3:-} != --innen ]]; then
    exec "$root/scripts/xsitzung.sh" "$0" "$build" "$runs" --innen
fi
bench=$build/bench/bench_optionsliste
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
for plattform in xcb offscreen; do
    echo "on $plattform$([[ $plattform == xcb ]] && echo ' (X11 under openbox, as users have it)'):"
    printf '%8s %10s %10s %12s %12s %12s\n' options ms "cpu ms" "peak kB" "before kB" "remove ms"
    for anzahl in 1000 10000 32768; do
        best=
        for ((i = 0; i < runs; i++)); do
            zeile=$(QT_QPA_PLATFORM=$plattform "$bench" "$anzahl" 2>/dev/null)
            read -r _ ms cpu vorher spitze weg _ zeiger <<<"$zeile"
            if [[ $plattform == xcb && $zeiger != zeiger ]]; then
                echo "the pointer did not reach the drop zone" >&2
                exit 1
            fi
            if [[ -z $best ]] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }'; then
                best=$ms bestCpu=$cpu bestSpitze=$spitze bestVorher=$vorher bestWeg=$weg
            fi
        done
        printf '%8d %10.1f %10.1f %12d %12d %12.1f\n' "$anzahl" "$best" "$bestCpu" \
            "$bestSpitze" "$bestVorher" "$bestWeg"
        echo "$anzahl $best" >>"$tmp/$plattform"
    done
    # Time per tenfold: the time ratio to the power 1/log10(size ratio); 10 means linear.
    awk 'NR > 1 { printf "per tenfold %d -> %d: time x %.2f\n", n, $1, exp(log($2 / t) / (log($1 / n) / log(10))) }
         { n = $1; t = $2 }' "$tmp/$plattform"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
