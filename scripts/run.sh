#!/usr/bin/env bash
# Sets everything up, builds the program and what it starts (the download and upload helpers,
# the feedback browser module where the build has one) and knuexeln-cli, and starts the program;
# without a display it runs on a virtual one. Ctrl+C closes the program as closing its window
# does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/run"
"$root/scripts/setup.sh"
# Configured once; later builds configure again by themselves where a CMake file changed.
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=(knuexeln-maker knuexeln-download knuexeln-upload knuexeln-rcon knuexeln-cli)
# The whole list first: grep -q would stop reading it and break make's pipe.
ziele=$(cmake --build "$build" --target help)
if grep -qw knuexeln_feedback <<<"$ziele"; then
    targets+=(knuexeln_feedback)
fi
# Only what was built shows, and every error: a build with nothing to do prints nothing.
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" 2>&1 |
    { grep -vE '^\[ *[0-9]+%\] (Built target|Automatic (MOC|RCC|MOC and UIC) for target)|^Consolidate compiler generated' || true; }
program="$build/src/knuexeln-maker"
# The help and the version need no display.
for argument in "$@"; do
    case $argument in
    -h | --help | -V | --version) exec "$program" "$@" ;;
    esac
done
privat=$(mktemp -d "$build/.lauf.XXXXXX")
trap 'rm -rf "$privat"' EXIT
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    # Outside a desktop session (su, ssh, a container) Qt would warn of the missing folder.
    XDG_RUNTIME_DIR=$privat/laufzeit
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
# Ctrl+C reaches the program, which closes its window and ends; the script waits for it and
# ends with the program's status.
trap : INT
status=0
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "Keine Anzeige gefunden: der Knüxeln-Maker läuft unsichtbar auf einer virtuellen" \
        "Anzeige (xvfb-run); beenden mit Strg+C."
    # The virtual display runs in a session of its own, so that Ctrl+C does not take it away
    # from under the program; the program gets the Ctrl+C from here.
    setsid -w xvfb-run -a sh -c 'echo $$ >"$0/pid" && exec "$@"' "$privat" "$program" "$@" &
    xvfb=$!
    trap '[[ -s $privat/pid ]] && kill -INT "$(cat "$privat/pid")" 2>/dev/null' INT
    while true; do
        wait "$xvfb" && status=0 || status=$?
        # A wait cut short by Ctrl+C returns above 128 while the display still runs.
        kill -0 "$xvfb" 2>/dev/null || break
    done
else
    "$program" "$@" || status=$?
fi
exit $status
