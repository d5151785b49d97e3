#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs every test; then names what was
# skipped and why. The tests' temporary files go to a folder of their own that goes afterwards.
# apt's and the compiler's output show only on a failure, or with -v.
# Usage: scripts/test.sh [-v]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == -v ]]; then
    export KNUEXELN_AUSFUEHRLICH=1
    shift
fi
build=$root/build/test
"$root/scripts/setup.sh" --tests
# The update check goes to a closed port here, so that the tests that watch it have one to
# watch and none goes out to the network.
"$root/scripts/build.sh" "$build" -DKNUEXELN_WERROR=ON \
    -DKNUEXELN_UPDATE_URL=http://127.0.0.1:9/knuexelnupdate.txt
# A folder of this run's own, which the user nobody of the fault tests may enter wherever the
# clone lies; it goes when the run ends.
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/knuexeln-tests.XXXXXX")
chmod 755 "$TMPDIR"
export TMPDIR
ausgabe=$build/ctest-ausgabe.txt
trap 'rm -rf "$TMPDIR"' EXIT
status=0
: >"$ausgabe"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" >"$ausgabe" 2>&1 &
ctest=$!
# CTest's lines as they come, and every 10 s of silence the tests still running, so that the
# last long ones do not look like a hang.
tail -n +1 -f --pid="$ctest" "$ausgabe" &
zeigen=$!
still=0
while kill -0 "$ctest" 2>/dev/null; do
    sleep 1
    groesse=$(stat -c %s "$ausgabe")
    if [[ ${groesse} == "${vorher:-}" ]]; then
        still=$((still + 1))
    else
        still=0
    fi
    vorher=$groesse
    if [[ $still -ge 10 ]]; then
        still=0
        laufend=$(awk '/^ *Start +[0-9]+: / { l[$3] = 1 }
                      /Test +#[0-9]+: / { n = $0; sub(/.*Test +#[0-9]+: /, "", n); sub(/ .*/, "", n); delete l[n] }
                      END { for (t in l) printf "%s ", t }' "$ausgabe")
        [[ -z $laufend ]] || echo "… läuft noch: $laufend"
    fi
done
wait "$ctest" || status=$?
wait "$zeigen" || true
"$root/scripts/uebersprungen.sh" "$build" "$ausgabe"
exit $status
