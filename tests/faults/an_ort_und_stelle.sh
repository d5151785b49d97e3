#!/usr/bin/env bash
# A disk that fills during a save. In a folder without write access the file is written in place:
# the old content must survive a full disk, and the message says the file was written in place
# and that the disk is full. In an ordinary folder a disk that fills part-way through the write
# is named as such, not as an unknown error. A tiny tmpfs in a private mount namespace stands in
# for the disk; the folder without write access needs an ordinary user (nobody), as root ignores
# folder permissions.
# Usage: an_ort_und_stelle.sh KNUEXELN_CLI
set -euo pipefail
# runuser lies in sbin, which a bare PATH may lack.
PATH=$PATH:/usr/sbin:/sbin
if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: needs root, to mount a small tmpfs and to run as nobody"
    exit 77
fi
if ! unshare -m true 2>/dev/null; then
    echo "skipped: no private mount namespace here"
    exit 77
fi
if ! id nobody >/dev/null 2>&1; then
    echo "skipped: there is no user nobody"
    exit 77
fi
KNUEXELN_ERREICHBAR=$(dirname "$0")/erreichbar.sh exec unshare -m bash -s "$@" <<'SCRIPT'
set -euo pipefail
cli=$1
# The build may lie where nobody cannot reach it (under /root, say).
source "$KNUEXELN_ERREICHBAR"
fuer_nobody_erreichbar "$cli" "${TMPDIR:-/tmp}"
if ! runuser -u nobody -- test -x "$cli"; then
    echo "skipped: nobody cannot run $cli"
    exit 77
fi
dir=$(mktemp -d)
# The tmpfs goes with the namespace; the folder beneath it and the message file stay otherwise.
trap 'umount "$dir" 2>/dev/null; rm -rf "$dir" "$dir.err"' EXIT
chmod 755 "$dir"
mount -t tmpfs -o size=64k,mode=755 tmpfs "$dir"
fehler=0
falsch() {
    echo "FAIL: $*"
    fehler=1
}
# fill: takes all free space but for $1 pages.
fill() {
    rm -f "$dir"/fueller*
    dd if=/dev/zero of="$dir/fueller" bs=4k 2>/dev/null || true
    local i
    for ((i = 0; i < $1; i++)); do
        truncate -s "-4k" "$dir/fueller"
    done
    sync
}
alt=$(printf 'alter Inhalt %.0s' $(seq 20))

# The folder is root's, the file nobody's: nobody may write only the file itself.
printf '%s' "$alt" >"$dir/es_knuexeln.txt"
chown nobody "$dir/es_knuexeln.txt"
fill 0
set +e
runuser -u nobody -- "$cli" -o "$dir" >/dev/null 2>"$dir.err"
status=$?
set -e
[[ $status -eq 1 ]] || falsch "in place: exit status $status, expected 1"
[[ $(cat "$dir/es_knuexeln.txt") == "$alt" ]] ||
    falsch "in place: old content lost, now $(wc -c <"$dir/es_knuexeln.txt") bytes"
grep -q "an Ort und Stelle" "$dir.err" || falsch "in place: message: $(cat "$dir.err")"
grep -q "Kein Platz" "$dir.err" || falsch "in place: cause not named: $(cat "$dir.err")"

# An ordinary folder, room for the first page of the script only.
rm -f "$dir/es_knuexeln.txt"
printf 'alt' >"$dir/es_knuexeln.txt"
fill 1
set +e
"$cli" -o "$dir" >/dev/null 2>"$dir.err"
status=$?
set -e
[[ $status -eq 1 ]] || falsch "part-way: exit status $status, expected 1"
[[ $(cat "$dir/es_knuexeln.txt") == alt ]] || falsch "part-way: old file changed"
grep -q "Kein Platz" "$dir.err" || falsch "part-way: cause not named: $(cat "$dir.err")"
[[ $(find "$dir" -type f | wc -l) -eq 2 ]] || falsch "part-way: a file was left behind"

[[ $fehler -eq 0 ]] || exit 1
echo "writes in place ok"
SCRIPT
