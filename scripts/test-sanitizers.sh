#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# The update check goes to a closed port, as in scripts/test.sh.
"$root/scripts/build.sh" "$root/build/sanitizers" -DKNUEXELN_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
    -DKNUEXELN_UPDATE_URL=http://127.0.0.1:9/knuexelnupdate.txt \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
# Qt and fontconfig keep caches until exit on purpose; those are not leaks of ours. Chromium inside
# Qt WebEngine frees some objects with a sized delete of a base class, which ASan reports as a
# type mismatch in code that is not ours.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir "$root/build/sanitizers" --output-on-failure -j"$(nproc)" || status=$?
"$root/scripts/uebersprungen.sh" "$root/build/sanitizers"
exit $status
