#!/usr/bin/env bash
# Sets everything up, builds the program (and its feedback browser module, where the build has
# one) and starts it; without a display it runs on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/run"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(knuexeln-maker)
if cmake --build "$build" --target help | grep -qw knuexeln_feedback; then
    targets+=(knuexeln_feedback)
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
program="$build/src/knuexeln-maker"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
