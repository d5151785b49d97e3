#!/usr/bin/env bash
# What the programs write is the same in every locale: the script, the backup, the names of the
# files they make, the cli's trial roll and hints, help texts and error lines, byte for byte, with
# no locale set at all, in C.UTF-8 and in de_DE.UTF-8. Where de_DE.UTF-8 is not installed it is
# made for this test alone (localedef into a private LOCPATH); without the locale sources the
# others are compared and the test is skipped, with the reason.
# Usage: gebietsschema.sh KNUEXELN_CLI KNUEXELN_MAKER
set -euo pipefail
cli=$1
maker=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

schemata=(ohne C.UTF-8)
locpath=
ohne_de=
if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    schemata+=(de_DE.UTF-8)
    locpath=${LOCPATH:-}
elif mkdir -p "$tmp/locales" &&
    { localedef -i de_DE -f UTF-8 "$tmp/locales/de_DE.UTF-8" >/dev/null 2>&1 || true; } &&
    [[ -e $tmp/locales/de_DE.UTF-8/LC_CTYPE ]]; then
    schemata+=(de_DE.UTF-8)
    locpath=$tmp/locales
else
    ohne_de="de_DE.UTF-8 is not installed and cannot be made here (package locales missing)"
fi

# Runs the rest of the line in a bare environment with locale schema, keeping its standard output,
# error output and exit status under the name given first.
lauf() {
    local schema=$1 name=$2
    shift 2
    local umgebung=(PATH=/usr/bin:/bin HOME="$tmp/$schema/home")
    [[ $schema == ohne ]] || umgebung+=(LANG="$schema")
    [[ $schema != de_DE.UTF-8 || -z $locpath ]] || umgebung+=(LOCPATH="$locpath")
    local status=0
    (cd "$tmp/$schema" && env -i "${umgebung[@]}" "$@" >"aus/$name.out" 2>"aus/$name.err") ||
        status=$?
    echo "$status" >"$tmp/$schema/aus/$name.status"
}

for schema in "${schemata[@]}"; do
    mkdir -p "$tmp/$schema/aus" "$tmp/$schema/home" "$tmp/$schema/Zielördner" "$tmp/$schema/zwei"
    # The locale in force: a name the C library does not find would leave plain C.
    lauf "$schema" zeichensatz locale charmap
    zeichensatz=$(cat "$tmp/$schema/aus/zeichensatz.out")
    [[ $schema == ohne || $zeichensatz == UTF-8 ]] ||
        { echo "FAIL: $schema is not in force (character set $zeichensatz)"; exit 1; }
    [[ $schema != ohne || $zeichensatz != UTF-8 ]] ||
        { echo "FAIL: without a locale the character set is UTF-8"; exit 1; }
    rm "$tmp/$schema/aus"/zeichensatz.*
    lauf "$schema" start "$cli" --write-backup 'Würfel ä.wbu' -o Zielördner
    lauf "$schema" wieder "$cli" -o zwei 'Würfel ä.wbu'
    lauf "$schema" stdout "$cli" 'Würfel ä.wbu'
    lauf "$schema" probewurf "$cli" --probewurf 1,1 --spieler 'Jörg „Ü“' 'Würfel ä.wbu'
    lauf "$schema" tot "$cli" --probewurf 1 --tot
    lauf "$schema" pruefen "$cli" --pruefen 'Würfel ä.wbu'
    lauf "$schema" hilfe "$cli" --help
    lauf "$schema" ausserhalb "$cli" --probewurf 99
    lauf "$schema" fehlt "$cli" 'Gibt es nicht ö.wbu'
    lauf "$schema" maker-hilfe "$maker" --help
    lauf "$schema" maker-falsch "$maker" 'Ünbekannt'
    lauf "$schema" maker-ohne-anzeige "$maker"
    rm -rf "${tmp:?}/$schema/home"
done

[[ -s "$tmp/ohne/Zielördner/es_knuexeln.txt" && -s "$tmp/ohne/Würfel ä.wbu" ]] ||
    { echo "FAIL: no script or no backup written"; cat "$tmp/ohne/aus/start.err"; exit 1; }
grep -q 'Jörg „Ü“' "$tmp/ohne/aus/probewurf.out" ||
    { echo "FAIL: the trial roll does not name the player"; cat "$tmp/ohne/aus/probewurf.out"; exit 1; }
fehler=0
for schema in "${schemata[@]:1}"; do
    if ! diff -r "$tmp/ohne" "$tmp/$schema"; then
        echo "FAIL: in $schema the programs write otherwise than without a locale"
        fehler=1
    fi
done
[[ $fehler -eq 0 ]] || exit 1
echo "the same bytes in: ${schemata[*]}"
# The other locales compared, the test still counts as skipped without the German one.
if [[ -n $ohne_de ]]; then
    echo "skipped: $ohne_de"
    exit 77
fi
