#!/usr/bin/env bash
# Sets everything up and starts the program; without a display it runs on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/run"
program="$root/build/run/src/knuexeln-maker"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
