#!/usr/bin/env bash
# Runs the shell examples of the README and the documentation, so that none goes stale: every
# command of every ```sh block must end with status 0. A block that cannot run here carries the
# line "<!-- nicht ausführen: REASON -->" right before it and is skipped with that reason.
# Each block runs in a fresh folder of its own, where build/run/src/knuexeln-cli is the cli
# given (and knuexeln-cli on the PATH, as the package installs it), mein.wbu a backup with six
# options, es_knuexeln.txt its script and resources/ the source's resources.
# Usage: scripts/doku-pruefen.sh [KNUEXELN_CLI]   (default build/test/src/knuexeln-cli)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/test/src/knuexeln-cli}
if [[ ! -x $cli ]]; then
    echo "FAIL: no knuexeln-cli at $cli (build it first: scripts/test.sh)"
    exit 1
fi
cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/doku-pruefen.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT

# One record per command, its fields split by the unit separator: FILE, LINE, the marker's reason (empty when it runs) and the command
# with its continuation lines joined; a block starts with a record whose command is empty.
awk '
    FNR == 1 { grund = ""; imblock = 0 }
    !imblock && /^<!-- nicht ausführen: .* -->$/ {
        grund = $0
        sub(/^<!-- nicht ausführen: /, "", grund)
        sub(/ -->$/, "", grund)
        next
    }
    !imblock && /^```sh$/ {
        imblock = 1
        printf "%s\037%d\037%s\037\n", FILENAME, FNR, grund
        befehl = ""
        next
    }
    !imblock && /^```/ { grund = ""; next }
    !imblock && NF { grund = "" }
    imblock && /^```$/ { imblock = 0; grund = ""; next }
    imblock {
        zeile = $0
        if (befehl == "") {
            if (zeile ~ /^[ \t]*(#|$)/)
                next
            start = FNR
        }
        if (zeile ~ /\\$/) {
            befehl = befehl substr(zeile, 1, length(zeile) - 1)
            next
        }
        befehl = befehl zeile
        printf "%s\037%d\037%s\037%s\n", FILENAME, start, grund, befehl
        befehl = ""
    }
' "$root/README.md" "$root/BUILDING.md" "$root/HACKING.md" "$root"/docs/*.md >"$arbeit/befehle"

# A backup with six options (a nothing, a disguised weapon, health, a slay, a grenade, freezing),
# in the bytes the program writes.
fixture() {
    local ordner=$1
    mkdir -p "$ordner/build/run/src"
    ln -s "$cli" "$ordner/build/run/src/knuexeln-cli"
    ln -s "$root/resources" "$ordner/resources"
    printf '[Befehl]!kn\xc3\xbcxeln\r\n[WerbeText]Gib !kn\xc3\xbcxeln ein!\r\n' >"$ordner/mein.wbu"
    printf '[WerbeRunden]3\r\n[AnzeigeModus]1\r\n[Aktionen]000001013020007002\r\n' >>"$ordner/mein.wbu"
    "$cli" -o "$ordner" "$ordner/mein.wbu"
}

status=0
ordner=
while IFS=$'\037' read -r datei zeile grund befehl; do
    stelle=${datei#"$root"/}:$zeile
    if [[ -z $befehl ]]; then
        # A new block.
        if [[ -n $grund ]]; then
            echo "skipped: $stelle: $grund"
            ueberspringen=true
        else
            ueberspringen=false
            ordner=$(mktemp -d "$arbeit/block.XXXXXX")
            fixture "$ordner"
        fi
        continue
    fi
    $ueberspringen && continue
    echo "$stelle: $befehl" >"$arbeit/ausgabe"
    ergebnis=0
    (cd "$ordner" && PATH=$ordner/build/run/src:$PATH timeout 60 bash -c "$befehl") </dev/null >>"$arbeit/ausgabe" 2>&1 ||
        ergebnis=$?
    if [[ $ergebnis -ne 0 ]]; then
        echo "FAIL: status $ergebnis:"
        cat "$arbeit/ausgabe"
        status=1
    else
        echo "ok: $stelle: $befehl"
    fi
done <"$arbeit/befehle"
exit $status
