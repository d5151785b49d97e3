#!/usr/bin/env bash
# Sets everything up and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/run"
exec "$root/build/run/src/knuexeln-cli" "$@"
