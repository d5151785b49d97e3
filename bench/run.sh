#!/usr/bin/env bash
# Runs every benchmark: start-up (under Wine too, where the Windows build is), the first opening of the feedback window, loading backups into
# the window (time, and time and memory of the largest list), the preview and the trial window
# opened by a click beside a bare window, knuexeln-cli, trial rounds in the cli and the trial
# window's redraw. The window benchmarks run on X11 under a window manager on a virtual display,
# where users are, and then offscreen as a second figure.
# Usage: bench/run.sh [BUILD_DIR]   (default build/benchmarks, configured as a release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/benchmarks}
# The window manager, X's property tool and the headers the first-paint watcher is built with.
"$root/scripts/setup.sh" openbox x11-utils libxcb-damage0-dev
# The update check goes to a port on 127.0.0.1, where bench/start.sh keeps a server that never
# answers: the download helper is measured at its longest.
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release \
    -DKNUEXELN_UPDATE_URL=https://127.0.0.1:47443/knuexelnupdate.txt
"$root/bench/start.sh" "$build"
# The start under Wine, where scripts/windows.sh has built the Windows program.
if [[ -f $root/build/windows/bench/bench_bare.exe ]]; then
    "$root/bench/start-windows.sh" "$root/build/windows" "$build"
fi
"$root/bench/feedback.sh" "$build"
"$root/bench/zweimal.sh" "$build" bench_laden
"$root/bench/optionsliste.sh" "$build"
"$root/bench/zweimal.sh" "$build" bench_fenster
"$build/bench/bench_cli"
"$build/bench/bench_proberunden"
"$root/bench/zweimal.sh" "$build" bench_probewurf
