#!/usr/bin/env bash
# The Windows build's sibling of tools/screenshot.sh: starts the program under Wine on a virtual
# display with a window manager and saves a picture of the screen. PROGRAM is a .exe with its
# DLLs beside it (the folder scripts/windows.sh installs, or the unpacked zip).
# Usage: tools/screenshot-windows.sh PROGRAM.exe OUT.png [SECONDS] [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$1
out=$2
wait=${3:-8}
shift $(($# >= 3 ? 3 : 2))
"$root/scripts/xsitzung.sh" bash -c '
    "$0" "" "$1" "${@:2}" &
    pid=$!
    sleep '"$wait"'
    import -window root "'"$out"'"
    kill $pid
' "$root/scripts/unter-wine.sh" "$program" "$@"
