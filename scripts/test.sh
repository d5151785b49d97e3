#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests
# The update check goes to a closed port here, so that the tests that watch it have one to
# watch and none goes out to the network.
"$root/scripts/build.sh" "$root/build/test" -DKNUEXELN_WERROR=ON \
    -DKNUEXELN_UPDATE_URL=http://127.0.0.1:9/knuexelnupdate.txt
status=0
ctest --test-dir "$root/build/test" --output-on-failure -j"$(nproc)" || status=$?
"$root/scripts/uebersprungen.sh" "$root/build/test"
exit $status
