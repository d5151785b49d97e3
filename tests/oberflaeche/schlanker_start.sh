#!/usr/bin/env bash
# The program neither links Qt WebEngine nor loads it, or the feedback browser module, at start;
# nor does it ever link or load Qt's network stack or TLS, which its download helper holds.
# Usage: schlanker_start.sh PROGRAM
set -euo pipefail
program=$1

if readelf -d "$program" | grep -i 'NEEDED.*libQt6WebEngine'; then
    echo "FAIL: $program links Qt WebEngine directly"
    exit 1
fi
if ldd "$program" | grep -i 'libQt6WebEngine'; then
    echo "FAIL: $program pulls in Qt WebEngine through another library"
    exit 1
fi
if ldd "$program" | grep -iE 'libQt6Network|libssl|libcrypto'; then
    echo "FAIL: $program links the network stack"
    exit 1
fi

scratch=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
# Started and left idle for a while, it has mapped every library its start needs.
QT_QPA_PLATFORM=offscreen TMPDIR=$scratch "$program" &
pid=$!
sleep 1.5
if ! maps=$(cat "/proc/$pid/maps"); then
    echo "FAIL: $program did not keep running"
    exit 1
fi
if grep -iE 'libQt6WebEngine|knuexeln_feedback' <<<"$maps"; then
    echo "FAIL: $program loads the browser at start"
    exit 1
fi
if grep -iE 'libQt6Network|libssl|libcrypto' <<<"$maps"; then
    echo "FAIL: $program loads the network stack"
    exit 1
fi
echo "no web engine at start, no network stack at all"
