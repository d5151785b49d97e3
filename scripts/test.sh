#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests
"$root/scripts/build.sh" "$root/build/test" -DKNUEXELN_WERROR=ON
status=0
ctest --test-dir "$root/build/test" --output-on-failure -j"$(nproc)" || status=$?
"$root/scripts/uebersprungen.sh" "$root/build/test"
exit $status
