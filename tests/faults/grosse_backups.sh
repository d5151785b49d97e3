#!/usr/bin/env bash
# Backups that ask for more than any the program writes: a FIFO, a device, a huge sparse file
# (under a memory limit), and options spread over many lines. Each is refused at once with a
# German message and exit status 1; nothing hangs, nothing aborts.
# Usage: grosse_backups.sh KNUEXELN_CLI
set -euo pipefail
cli=$1
source "$(dirname "$0")/gemeinsam.sh"
# refused NAME FILE [ULIMIT_KB]: the cli must refuse FILE within 5 s, naming why.
refused() {
    local name=$1 datei=$2 grenze=${3:-unlimited}
    set +e
    (ulimit -v "$grenze" && exec timeout 5 "$cli" -- "$datei") >/dev/null 2>"$dir/err"
    local status=$?
    set -e
    [[ $status -eq 1 ]] || falsch "$name: exit status $status, expected 1 ($(head -c 300 "$dir/err"))"
    grep -q "^knuexeln-cli: " "$dir/err" || falsch "$name: no message"
}

mkfifo "$dir/pipe.wbu"
refused FIFO "$dir/pipe.wbu"
grep -q "keine gewöhnliche Datei" "$dir/err" || falsch "FIFO: message: $(cat "$dir/err")"
refused /dev/zero /dev/zero
grep -q "keine gewöhnliche Datei" "$dir/err" || falsch "/dev/zero: message: $(cat "$dir/err")"

# A file far above the largest backup, under a memory limit it would not fit in. A sanitizer build
# cannot start under such a limit (its shadow memory alone is larger); it runs without one.
truncate -s 3G "$dir/riesig.wbu"
grenze=1000000
if ! (ulimit -v "$grenze" && exec "$cli" --version) >/dev/null 2>&1; then
    echo "note: $cli does not start with 1 GB of address space; the 3 GB file is tried without it"
    grenze=unlimited
fi
refused "3 GB file" "$dir/riesig.wbu" "$grenze"
grep -q "größer als 256 KB" "$dir/err" || falsch "3 GB file: message: $(cat "$dir/err")"
# Just above the limit is refused too, the limit itself is read.
truncate -s 262145 "$dir/knapp.wbu"
refused "256 KB + 1" "$dir/knapp.wbu"
truncate -s 262144 "$dir/grenze.wbu"
timeout 5 "$cli" "$dir/grenze.wbu" >/dev/null || falsch "256 KB: not loaded"

# Two lines of 20 000 options each: more than 32 768 options in all, in 120 KB.
zeile=$(printf '001%.0s' $(seq 20000))
printf '[Aktionen]%s\r\n[Aktionen]%s\r\n' "$zeile" "$zeile" >"$dir/viele.wbu"
refused "40 000 options on two lines" "$dir/viele.wbu"
grep -q "mehr als 32768 Optionen" "$dir/err" || falsch "options: message: $(cat "$dir/err")"

[[ $fehler -eq 0 ]] || exit 1
echo "large backups ok"
