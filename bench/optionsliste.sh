#!/usr/bin/env bash
# Loads backups of 1 000, 10 000 and 32 768 options into the window, each in a process of its own,
# and prints time and peak memory of each load and how they grow per tenfold of options (1.0 is
# linear growth: ten times the options, ten times the time). Best time of RUNS (default 3).
# Usage: bench/optionsliste.sh BUILD_DIR [RUNS]
set -euo pipefail
bench=$1/bench/bench_optionsliste
runs=${2:-3}
printf '%8s %10s %12s %12s\n' options ms "peak kB" "before kB"
for anzahl in 1000 10000 32768; do
    best=
    for ((i = 0; i < runs; i++)); do
        zeile=$(QT_QPA_PLATFORM=offscreen "$bench" "$anzahl")
        read -r _ ms vorher spitze <<<"$zeile"
        if [[ -z $best ]] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$ms
            bestSpitze=$spitze
            bestVorher=$vorher
        fi
    done
    printf '%8d %10.1f %12d %12d\n' "$anzahl" "$best" "$bestSpitze" "$bestVorher"
    echo "$anzahl $best" >>"${TMPDIR:-/tmp}/optionsliste.$$"
done
# Time per tenfold: the time ratio to the power 1/log10(size ratio); 10 means linear.
awk 'NR > 1 { printf "per tenfold %d -> %d: time x %.2f\n", n, $1, exp(log($2 / t) / (log($1 / n) / log(10))) }
     { n = $1; t = $2 }' "${TMPDIR:-/tmp}/optionsliste.$$"
rm -f "${TMPDIR:-/tmp}/optionsliste.$$"
