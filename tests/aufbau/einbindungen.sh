#!/usr/bin/env bash
# Each folder under src includes only the folders pfeile.txt names for it, in any include form,
# and the layout table of the documentation names the same. Usage: einbindungen.sh SOURCE_DIR
set -euo pipefail
wurzel=$1
src=$wurzel/src
declare -A erlaubt=()
while read -r ordner rest; do
    [[ -z $ordner || $ordner == \#* ]] && continue
    erlaubt[${ordner%:}]=$rest
done <"$(dirname "$0")/pfeile.txt"

fehler=0
ordnernamen=$(cd "$src" && ls -d */ | tr -d / | paste -sd '|')
for ordner in "$src"/*/; do
    ordner=$(basename "$ordner")
    if [[ ! -v erlaubt[$ordner] ]]; then
        echo "FAIL: src/$ordner fehlt in pfeile.txt"
        fehler=1
        continue
    fi
    while IFS=: read -r datei zeile text; do
        if [[ $text == *../* ]]; then
            echo "FAIL: ${datei#"$src"/}:$zeile bindet über ../ ein"
            fehler=1
            continue
        fi
        ziel=${text#*[\"<]}
        ziel=${ziel%%/*}
        [[ $ziel == "$ordner" ]] && continue
        if [[ " ${erlaubt[$ordner]} " != *" $ziel "* ]]; then
            echo "FAIL: ${datei#"$src"/}:$zeile bindet $ziel/ ein"
            fehler=1
        fi
    done < <(grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"<]($ordnernamen)/|.*\.\./)" \
        "$src/$ordner"/* || true)
done

# The documentation's table: one row "| `src/folder` | ... | `a`, `b` |" for each folder.
tabelle=$(grep -hE '^\| `src/[a-z]+` \|' "$wurzel"/README.md "$wurzel"/HACKING.md \
    "$wurzel"/docs/*.md 2>/dev/null || true)
for ordner in "${!erlaubt[@]}"; do
    zeile=$(grep -E "^\| \`src/$ordner\` \|" <<<"$tabelle" || true)
    if [[ -z $zeile ]]; then
        echo "FAIL: die Tabelle des Aufbaus hat keine Zeile für src/$ordner"
        fehler=1
        continue
    fi
    spalte=${zeile%|}
    spalte=${spalte##*|}
    genannt=$(grep -oE '`[a-z]+`' <<<"$spalte" | tr -d '`' | sort | paste -sd ' ' || true)
    soll=$(tr ' ' '\n' <<<"${erlaubt[$ordner]}" | sed '/^$/d' | sort | paste -sd ' ' || true)
    if [[ $genannt != "$soll" ]]; then
        echo "FAIL: die Tabelle nennt für src/$ordner \"$genannt\", pfeile.txt \"$soll\""
        fehler=1
    fi
done
exit $fehler
