#!/usr/bin/env bash
# Limits on memory and file size: where the memory does not suffice, the cli says so in German and
# exits 1 with nothing written; a script of the largest size the reader takes, sent by a hostile
# server, is read within 300 MB; a file-size limit (ulimit -f) is a German message and exit 1, not
# a kill, and the old file stays.
# Usage: grenzen.sh KNUEXELN_CLI
set -euo pipefail
cli=$1
if ! command -v prlimit >/dev/null || ! prlimit --as=1000000000 true 2>/dev/null; then
    echo "skipped: prlimit is missing or may not set limits here"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fehler=0
falsch() {
    echo "FAIL: $*"
    fehler=1
}
# cli ARGS...: runs the cli, its messages in $dir/err, its status in $status.
cli() {
    set +e
    "$@" >/dev/null 2>"$dir/err"
    status=$?
    set -e
}
# The largest list, each option the action of the most lines: a script of 32 MB.
printf '[Aktionen]%s\r\n' "$(printf '019%.0s' $(seq 32768))" >"$dir/gross.wbu"
mkdir "$dir/aus"

cli prlimit --as=200000000 "$cli" -o "$dir/aus" "$dir/gross.wbu"
[[ $status -eq 1 ]] || falsch "200 MB: exit status $status, expected 1"
grep -q "Arbeitsspeicher hat nicht gereicht" "$dir/err" || falsch "200 MB: message: $(cat "$dir/err")"
[[ -z $(ls -A "$dir/aus") ]] || falsch "200 MB: written: $(ls -A "$dir/aus")"

# 48 MB of empty lines, or of one line: refused as no script, within 300 MB.
{ yes $'\r' || true; } | head -c $((48 * 1024 * 1024 - 2)) >"$dir/leer.txt"
{ yes x | tr -d '\n' || true; } | head -c $((48 * 1024 * 1024 - 2)) >"$dir/lang.txt"
for skript in leer lang; do
    cli prlimit --as=300000000 "$cli" --aus-skript "$dir/$skript.txt"
    [[ $status -eq 1 ]] || falsch "$skript, 300 MB: exit status $status, expected 1"
    # Refused for its first line, not for the memory.
    grep -q "Das Skript kann nicht geladen werden, weil Zeile 1 " "$dir/err" ||
        falsch "$skript, 300 MB: message: $(cat "$dir/err")"
done

# A file-size limit below the script's size.
printf 'alt' >"$dir/aus/es_knuexeln.txt"
cli bash -c 'ulimit -f 1024; exec "$@"' _ "$cli" -o "$dir/aus" "$dir/gross.wbu"
[[ $status -eq 1 ]] || falsch "ulimit -f: exit status $status, expected 1"
grep -q "ulimit -f" "$dir/err" || falsch "ulimit -f: message: $(cat "$dir/err")"
[[ $(cat "$dir/aus/es_knuexeln.txt") == alt ]] || falsch "ulimit -f: the old file changed"
[[ $(ls -A "$dir/aus") == es_knuexeln.txt ]] || falsch "ulimit -f: left: $(ls -A "$dir/aus")"

[[ $fehler -eq 0 ]] || exit 1
echo "limits ok"
