#!/usr/bin/env bash
# Prints why tests were skipped in the last CTest run of BUILD_DIR: CTest itself shows a test's
# output only when it fails. A shell test that skips says why in a line starting "skipped: ".
# Usage: scripts/uebersprungen.sh BUILD_DIR
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[[ -f $log ]] || exit 0
awk '/^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0 }
     /^skipped: / { print "Übersprungen: " name ": " substr($0, 10) }' "$log"
