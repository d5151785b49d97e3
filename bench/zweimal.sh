#!/usr/bin/env bash
# Runs one of the window benchmarks twice: on X11 under a window manager (a virtual display with
# openbox, scripts/xsitzung.sh), where users are, then offscreen, and says which is which.
# Usage: bench/zweimal.sh BUILD_DIR PROGRAM [ARGUMENT...]   (PROGRAM: a name in BUILD_DIR/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
if [[ ${3:-} != --innen ]]; then
    exec "$root/scripts/xsitzung.sh" "$0" "$build" "$2" --innen "${@:3}"
fi
programm=$build/bench/$2
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
echo "$(basename "$programm") on xcb (X11 under openbox, as users have it), load average $(cut -d' ' -f1-3 /proc/loadavg):"
QT_QPA_PLATFORM=xcb "$programm" "$@" 2>/dev/null
echo "$(basename "$programm") offscreen, load average $(cut -d' ' -f1-3 /proc/loadavg):"
QT_QPA_PLATFORM=offscreen "$programm" "$@" 2>/dev/null
