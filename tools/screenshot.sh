#!/usr/bin/env bash
# Starts the program under a virtual display and saves a picture of the screen.
# Usage: tools/screenshot.sh PROGRAM OUT.png [SECONDS] [ARGS...]
set -euo pipefail
program=$1
out=$2
wait=${3:-3}
shift $(( $# >= 3 ? 3 : 2 ))
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$0" "$@" &
    pid=$!
    sleep '"$wait"'
    import -window root "'"$out"'"
    kill $pid
' "$program" "$@"
