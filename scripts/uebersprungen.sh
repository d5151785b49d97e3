#!/usr/bin/env bash
# Prints what was skipped in the last CTest run of BUILD_DIR, each with its reason: CTest itself
# shows a test's output only when it fails. A shell test that skips says why in a line starting
# "skipped: " (or "SKIP: "), a Qt test in its "SKIP   : " lines. Given CTest's own output too, a
# test it counted as skipped without saying why is named as well.
# Usage: scripts/uebersprungen.sh BUILD_DIR [CTEST_OUTPUT]
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
ausgabe=${2:-/dev/null}
[[ -f $log ]] || exit 0
awk '
    FNR == NR {
        if ($0 ~ /^[0-9]+\/[0-9]+ Test: /) {
            sub(/^[0-9]+\/[0-9]+ Test: /, "")
            name = $0
        } else if ($0 ~ /^skipped: /) {
            print "Übersprungen: " name ": " substr($0, 10)
            genannt[name] = 1
        } else if ($0 ~ /^SKIP: /) {
            print "Übersprungen: " name ": " substr($0, 7)
            genannt[name] = 1
        } else if ($0 ~ /^SKIP   : /) {
            # "Klasse::funktion(zeile) Grund": the function and the reason.
            zeile = substr($0, 10)
            funktion = zeile
            sub(/\) .*/, ")", funktion)
            sub(/^[^:]*::/, "", funktion)
            text = zeile
            sub(/^[^)]*\) ?/, "", text)
            print "Übersprungen: " name " " funktion ": " text
            genannt[name] = 1
        }
        next
    }
    /^[ \t]*[0-9]+ - .* \(Skipped\)$/ {
        sub(/^[ \t]*[0-9]+ - /, "")
        sub(/ \(Skipped\)$/, "")
        if (!($0 in genannt))
            print "Übersprungen: " $0 " (ohne Grund)"
    }
' "$log" "$ausgabe"
