#!/usr/bin/env bash
# The setup program under Wine, in a Wine prefix of the test's own: /S installs for the user
# without asking, the installed program shows its main window with its caption, and /S
# uninstalls: it closes the running program and leaves no file, Start-menu entry or registry key
# of it behind, and while a program of the folder will not end it removes nothing. The setup
# comes from scripts/windows.sh; without one the test is skipped.
# A silent uninstall keeps the passwords the program saved in the Credential Manager; with
# /PASSWOERTER it removes them, and no other program's.
# Usage: installieren.sh SETUP.exe UNTER_WINE.sh ANMELDEDATEN.exe
set -euo pipefail
setup=$1
unter_wine=$2
anmeldedaten=$3
if [[ ! -f $setup ]]; then
    echo "Kein Setup-Programm: scripts/windows.sh macht $setup"
    exit 77
fi

arbeit=$(mktemp -d)
export KNUEXELN_WINEPREFIX="$arbeit/wine"
export WINEPREFIX="$KNUEXELN_WINEPREFIX"
beenden() {
    [[ -d $WINEPREFIX ]] && wineserver -k 2>/dev/null || true
    rm -rf "$arbeit"
}
trap beenden EXIT

fehler() {
    echo "FEHLER: $*" >&2
    exit 1
}

wine() {
    "$unter_wine" "" "$@"
}

# The prefix made and settled before anything is looked at.
wine cmd /c exit 0
wineserver -w
benutzer=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n1)
heim="$WINEPREFIX/drive_c/users/$benutzer"
programme="$heim/AppData/Local/Programs/Knuexeln-Maker"
verknuepfung="$heim/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Knüxeln-Maker.lnk"
deinstallation='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\knuexeln-maker'

# Entries as the program names them, and one of another program.
passwoerter=('knuexeln-maker/ftp://knuexeln@127.0.0.1:2121' 'knuexeln-maker/sftp://jürgen@[::1]:22')
fremdes='anderes-programm/knuexeln-maker'
for name in "${passwoerter[@]}" "$fremdes"; do
    wine "$anmeldedaten" schreiben "$name" || fehler "kann $name nicht speichern"
done
# What Wine keeps of the Credential Manager in the registry.
registry_ohne_passwoerter() {
    sed '/^\[Software\\\\Wine\\\\Credential Manager/,/^$/d' "$WINEPREFIX/user.reg" \
        "$WINEPREFIX/system.reg"
}

# What the user's folder holds, but what Wine and a started program put there on their own: the
# temporary folder, and the settings the program keeps for the user (they stay, as a user
# expects when installing again).
bestand() {
    (cd "$heim" && find . -path ./Temp -prune -o -path ./AppData/Roaming/knuexeln-maker -prune \
        -o -print | sort)
}
vorher=$(bestand)

wine "$setup" /S
wineserver -w
[[ -f $programme/knuexeln-maker.exe ]] || fehler "nicht installiert nach $programme"
[[ -f $programme/platforms/qwindows.dll ]] || fehler "platforms/qwindows.dll fehlt"
[[ -f $programme/uninstall.exe ]] || fehler "kein Deinstallationsprogramm"
[[ -f $programme/lizenzen/Qt.txt ]] || fehler "keine Lizenztexte"
[[ -f $verknuepfung ]] || fehler "kein Eintrag im Startmenü"
# Wine keeps the registry as text; reg query would print the umlaut in the console's code page.
grep -qF '"DisplayName"="Kn\xfcxeln-Maker"' "$WINEPREFIX/user.reg" ||
    fehler "kein Eintrag unter Apps & Features"
grep -qF '"Publisher"="Lutz Brammeier"' "$WINEPREFIX/user.reg" ||
    fehler "Apps & Features nennt keinen Herausgeber"
wine reg query "$deinstallation" /v UninstallString | grep -qF 'uninstall.exe' ||
    fehler "Apps & Features kennt kein Deinstallationsprogramm"
wine reg query 'HKCU\Software\Classes\.wbu' | grep -q KnuexelnMaker.Backup ||
    fehler ".wbu gehört nicht dem Programm"
wine reg query 'HKCU\Software\Classes\KnuexelnMaker.Backup\shell\open\command' |
    grep -qF 'knuexeln-maker.exe" "%1"' || fehler ".wbu öffnet nicht im Programm"

ordner_windows='C:\users\'"$benutzer"'\AppData\Local\Programs\Knuexeln-Maker'

# A program of the folder that does not end when asked (the cli waiting for its password): the
# silent uninstaller gives up with exit code 2 and leaves everything as it was. Run in place
# (_?=) it waits and reports its code.
sleep 60 | wine "$programme/knuexeln-cli.exe" --hochladen ftp://knuexeln@127.0.0.1:9/ \
    --passwort-stdin >/dev/null 2>&1 &
haengt=$!
sleep 3
status=0
wine "$programme/uninstall.exe" /S "_?=$ordner_windows" || status=$?
kill $haengt
wait $haengt 2>/dev/null || true
[[ $status == 2 ]] || fehler "die Deinstallation neben einem laufenden Programm endete mit $status"
[[ -f $programme/knuexeln-maker.exe && -f $programme/knuexeln-cli.exe ]] ||
    fehler "die Deinstallation neben einem laufenden Programm entfernte Dateien"
[[ -f $verknuepfung ]] || fehler "die Deinstallation neben einem laufenden Programm nahm den Eintrag im Startmenü"
grep -qF '"DisplayName"="Kn\xfcxeln-Maker"' "$WINEPREFIX/user.reg" ||
    fehler "die Deinstallation neben einem laufenden Programm nahm den Eintrag unter Apps & Features"
wineserver -w

# The installed program, started as the Start menu would, on a display of our own; the
# uninstaller, run while it shows its main window, closes it and removes everything. The
# uninstaller copies itself away and runs from there; the prefix's last process ends with it.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$0" "" "$1\knuexeln-maker.exe" &
    programm=$!
    for _ in $(seq 60); do
        # xwininfo prints the caption in its locale: without a UTF-8 one the umlaut is lost.
        if LC_ALL=C.UTF-8 xwininfo -root -tree | grep -qF "\"Knüxeln-Maker by Lutz Brammeier 06/2009\""; then
            "$0" "" "$1\uninstall.exe" /S
            for _ in $(seq 40); do
                kill -0 $programm 2>/dev/null || exit 0
                sleep 0.5
            done
            kill $programm
            exit 2
        fi
        sleep 0.5
    done
    kill $programm
    exit 1
' "$unter_wine" "$ordner_windows" || {
    status=$?
    [[ $status == 2 ]] && fehler "die Deinstallation beendete das laufende Programm nicht"
    fehler "das Hauptfenster erschien nicht"
}
wineserver -w
[[ ! -e $programme ]] || fehler "übrig: $(cd "$programme" && find . | head)"
[[ ! -e $verknuepfung ]] || fehler "der Eintrag im Startmenü blieb"
nachher=$(bestand)
[[ $vorher == "$nachher" ]] || fehler "übrig im Benutzerordner: $(diff <(echo "$vorher") \
    <(echo "$nachher") | grep '^>' | head)"
if registry_ohne_passwoerter | grep -i knuexeln; then
    fehler "übrig in der Registry"
fi
for name in "${passwoerter[@]}" "$fremdes"; do
    wine "$anmeldedaten" gibt "$name" || fehler "die stille Deinstallation nahm $name"
done

# Once more, and /PASSWOERTER takes the program's passwords with it.
wine "$setup" /S
wineserver -w
wine "$programme/uninstall.exe" /S /PASSWOERTER
wineserver -w
[[ ! -e $programme ]] || fehler "übrig: $(cd "$programme" && find . | head)"
for name in "${passwoerter[@]}"; do
    if wine "$anmeldedaten" gibt "$name"; then
        fehler "/PASSWOERTER ließ $name"
    fi
done
wine "$anmeldedaten" gibt "$fremdes" || fehler "/PASSWOERTER nahm $fremdes"
echo "installiert, gestartet, neben dem laufenden Programm deinstalliert: nichts blieb"
