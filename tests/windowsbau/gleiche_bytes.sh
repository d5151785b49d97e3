#!/usr/bin/env bash
# The Windows cli (under Wine) writes the same bytes as the Linux cli for the same settings: the
# script into a folder and on standard output, the backup, and what the trial roll reports. The
# settings: the start values, the worked example read back from its script, and a backup whose
# texts use the code page's upper half (€, „ “, ü as one byte). Skipped without a Linux build.
# Usage: gleiche_bytes.sh LINUX_CLI DATA_FOLDER WINDOWS_CLI_COMMAND...
set -euo pipefail
linux=$1
daten=$2
shift 2
windows=("$@")
if [[ ! -x $linux ]]; then
    echo "Kein Linux-Bau: $linux fehlt (scripts/test.sh baut ihn)"
    exit 77
fi

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
cd "$arbeit"
sed 's/@KONTAKT_EMAIL@/knuexeln@example.org/' "$daten/worked_example.txt" >beispiel.txt
printf '[Befehl]!w\xfcrfel\x80\r\n[WerbeText]Sag \x84!w\xfcrfel\x93 f\xfcr Gl\xfcck\r\n' >umlaute.wbu
printf '[WerbeRunden]3\r\n[AnzeigeModus]2\r\n[Aktionen]0010000007\r\n' >>umlaute.wbu

fehler=0
# Runs ARGS through both; {} in ARGS stands for the system's own output folder.
vergleichen() {
    local name=$1
    shift
    mkdir -p "linux-$name" "windows-$name"
    "$linux" "${@//\{\}/linux-$name}" >"linux-$name/aus" 2>"linux-$name/fehler"
    "${windows[@]}" "${@//\{\}/windows-$name}" >"windows-$name/aus" 2>"windows-$name/fehler"
    for datei in "linux-$name"/*; do
        datei=${datei#linux-$name/}
        [[ $datei == fehler ]] && continue
        if ! cmp "linux-$name/$datei" "windows-$name/$datei"; then
            echo "FEHLER: $name: $datei unterscheidet sich"
            fehler=1
        fi
    done
    local anzahl
    anzahl=$(find "linux-$name" -type f -size +0 ! -name fehler | wc -l)
    [[ $anzahl -gt 0 ]] || {
        echo "FEHLER: $name: keine Ausgabe"
        fehler=1
    }
    echo "$name: $anzahl Dateien verglichen"
}

vergleichen start -o {} --write-backup {}/start.wbu
vergleichen start-ausgabe
vergleichen beispiel --aus-skript beispiel.txt -o {} --write-backup {}/beispiel.wbu
vergleichen umlaute umlaute.wbu -o {} --write-backup {}/umlaute.wbu
vergleichen umlaute-ausgabe umlaute.wbu
vergleichen probewurf --probewurf 1,3 --spieler Jürgen umlaute.wbu
exit $fehler
