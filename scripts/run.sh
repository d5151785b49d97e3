#!/usr/bin/env bash
# Sets everything up, builds the program (and its feedback browser module, where the build has
# one) and starts it; without a display it runs on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/run"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(knuexeln-maker)
# The whole list first: grep -q would stop reading it and break make's pipe.
ziele=$(cmake --build "$build" --target help)
if grep -qw knuexeln_feedback <<<"$ziele"; then
    targets+=(knuexeln_feedback)
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
program="$build/src/knuexeln-maker"
# The help and the version need no display.
for argument in "$@"; do
    case $argument in
    -h | --help | -V | --version) exec "$program" "$@" ;;
    esac
done
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    # Outside a desktop session (su, ssh, a container) Qt would warn of the missing folder.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
status=0
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "Keine Anzeige gefunden: der Knüxeln-Maker läuft unsichtbar auf einer virtuellen" \
        "Anzeige (xvfb-run); beenden mit Strg+C."
    xvfb-run -a "$program" "$@" || status=$?
else
    "$program" "$@" || status=$?
fi
exit $status
