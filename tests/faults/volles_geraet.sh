#!/usr/bin/env bash
# Saving onto a full device: the German error, a failure status, and the old file left intact,
# for knuexeln-cli and for the save in the preview window. A tiny tmpfs in a private mount
# namespace stands in for the full disk; where that cannot be had (not root), the test is skipped.
# Usage: volles_geraet.sh KNUEXELN_CLI WINDOW_TEST
set -euo pipefail
if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: needs root, to mount a small tmpfs"
    exit 77
fi
if ! unshare -m true 2>/dev/null; then
    echo "skipped: no private mount namespace here"
    exit 77
fi
exec unshare -m bash -s "$@" <<'SCRIPT'
set -euo pipefail
cli=$1
fenstertest=$2
dir=$(mktemp -d)
mount -t tmpfs -o size=64k tmpfs "$dir"
printf 'alt' >"$dir/es_knuexeln.txt"
# Fill what is left, so that no new file fits.
dd if=/dev/zero of="$dir/fueller" bs=4k 2>/dev/null || true

set +e
"$cli" -o "$dir" 2>"$dir.err" >/dev/null
status=$?
set -e
[[ $status -eq 1 ]] || { echo "knuexeln-cli: exit status $status, expected 1"; exit 1; }
[[ $(cat "$dir/es_knuexeln.txt") == alt ]] || { echo "knuexeln-cli: old file changed"; exit 1; }
grep -q "es_knuexeln.txt" "$dir.err" || { echo "knuexeln-cli: no message naming the file"; exit 1; }

KNUEXELN_VOLLER_ORDNER="$dir" QT_QPA_PLATFORM=offscreen "$fenstertest" speichernAufVollesGeraet
[[ $(cat "$dir/es_knuexeln.txt") == alt ]] || { echo "window: old file changed"; exit 1; }
[[ $(find "$dir" -type f | wc -l) -eq 2 ]] || { echo "window: a file was left behind"; exit 1; }
echo "full device ok"
SCRIPT
