#!/usr/bin/env bash
# Each folder under src includes only the folders below it in this table, so no two folders
# include each other and the domain stays free of the windows. Usage: einbindungen.sh SRC
set -euo pipefail
src=$1
declare -A erlaubt=(
    [kern]=""
    [generator]="kern"
    [simulator]="kern"
    [netz]="kern"
    [helfer]="netz kern"
    [windows]="kern generator simulator"
    [feedback]="windows"
    [app]="windows kern"
    [cli]="kern generator simulator"
)
fehler=0
for ordner in "$src"/*/; do
    ordner=$(basename "$ordner")
    if [[ ! -v erlaubt[$ordner] ]]; then
        echo "FAIL: src/$ordner fehlt in der Tabelle"
        fehler=1
        continue
    fi
    while IFS=: read -r datei _ ziel; do
        ziel=${ziel#*\"}
        ziel=${ziel%%/*}
        [[ $ziel == "$ordner" ]] && continue
        if [[ " ${erlaubt[$ordner]} " != *" $ziel "* ]]; then
            echo "FAIL: ${datei#"$src"/} bindet $ziel/ ein"
            fehler=1
        fi
    done < <(grep -Hn '^#include "[a-z]*/' "$src/$ordner"/* || true)
done
exit $fehler
