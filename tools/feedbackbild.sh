#!/usr/bin/env bash
# Starts the program on a virtual display, clicks "Feedback abgeben / Bug melden" and saves a
# picture of the screen with the feedback window. Usage: tools/feedbackbild.sh PROGRAM OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" xdotool
program=$1
out=$2
# The browser engine refuses to run as root with its sandbox; this picture is all it is used for.
if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$0" &
    pid=$!
    sleep 4
    # The main window is centred on the 1280 x 800 screen; the button lies at 444, 370 in it.
    xdotool mousemove 603 570 click 1
    sleep 6
    import -window root "$1"
    kill $pid
' "$program" "$out"
