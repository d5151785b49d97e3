#!/usr/bin/env bash
# Runs a command on a virtual display of its own with a window manager, as a desktop would show
# the program: Xvfb and openbox (Debian packages xvfb, openbox and x11-utils; bench/run.sh and
# scripts/windows.sh install them). The benchmarks and the Windows tests run in it: without a
# window manager Wine waits about two seconds on every window it shows.
# Usage: scripts/xsitzung.sh COMMAND [ARGUMENT...]
set -euo pipefail
if [[ ${1:-} != --innen ]]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --innen "$@"
fi
shift
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
# Until the window manager has taken the screen, windows would map without one.
for ((i = 0; i < 100; ++i)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
