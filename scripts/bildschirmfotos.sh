#!/usr/bin/env bash
# Pictures of the program's windows as a user meets them, on Linux and under Wine, to be laid side
# by side: the real program on a virtual display with a window manager (Xvfb and openbox, as
# scripts/xsitzung.sh), driven with xdotool at the places the layout gives its controls, each
# state saved as the whole screen (`import -window root`), so that the pictures show where the
# side windows open too. "setup" runs the Windows setup program under Wine, one picture a page.
# Every run has a home folder and a Wine prefix of its own: no setting of this machine shows.
# Pictures: ZIEL/linux-NAME.png and ZIEL/wine-NAME.png (the same NAMEs), ZIEL/wine-setup-PAGE.png;
# beside them some windows alone, for the guide: SYSTEM-probewurf-zweimal-fenster.png,
# linux-probewurf-anleitung.png, wine-setup-PAGE-fenster.png.
# Usage: scripts/bildschirmfotos.sh [-g BREITExHOEHE] ZIEL [linux] [wine] [setup]
#   (all three by default; linux needs build/test, wine and setup scripts/windows.sh's build/windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ ${1:-} == --innen ]]; then
    shift
    innen=1
else
    innen=0
fi

groesse=1280x800
if [[ ${1:-} == -g ]]; then
    groesse=$2
    shift 2
fi
if [[ $# -lt 1 ]]; then
    echo "Aufruf: $0 [-g BREITExHOEHE] ZIEL [linux] [wine] [setup]" >&2
    exit 2
fi
ziel=$(mkdir -p "$1" && cd "$1" && pwd)
shift
teile=("$@")
[[ ${#teile[@]} -eq 0 ]] && teile=(linux wine setup)

if [[ $innen -eq 0 ]]; then
    for teil in "${teile[@]}"; do
        case $teil in
        linux | wine | setup) ;;
        *)
            echo "Unbekannt: $teil (linux, wine oder setup)" >&2
            exit 2
            ;;
        esac
    done
    privat=$(mktemp -d)
    trap 'rm -rf "$privat"' EXIT
    # One display for each part: a part's windows never meet another's.
    for teil in "${teile[@]}"; do
        mkdir "$privat/$teil"
        mkdir -m 700 "$privat/$teil/laufzeit"
        env -u WAYLAND_DISPLAY -u SESSION_MANAGER -u DBUS_SESSION_BUS_ADDRESS HOME="$privat/$teil" \
            XDG_CONFIG_HOME="$privat/$teil/.config" XDG_DATA_HOME="$privat/$teil/.local/share" \
            XDG_STATE_HOME="$privat/$teil/.local/state" XDG_RUNTIME_DIR="$privat/$teil/laufzeit" \
            KNUEXELN_WINEPREFIX="$privat/$teil/wine" \
            xvfb-run -a -s "-screen 0 ${groesse}x24" "$0" --innen -g "$groesse" "$ziel" "$teil"
    done
    ls "$ziel"/*.png
    exit 0
fi

teil=${teile[0]}
system=wine
[[ $teil == linux ]] && system=linux
openbox >/dev/null 2>&1 &
wm=$!
programm=""
trap 'kill $wm 2>/dev/null; [[ -n $programm ]] && kill $programm 2>/dev/null; true' EXIT
for ((i = 0; i < 100; ++i)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

titel="Knüxeln-Maker by Lutz Brammeier 06/2009"
# Wine answers slower: its windows get more time to draw.
pause=1
[[ $teil != linux ]] && pause=3

foto() {
    sleep "$pause"
    import -window root "$ziel/$system-$1.png"
    echo "$system-$1.png"
}

# The first visible window of that title that is none of the windows given after it; waits for
# it up to 60 seconds.
fenster() {
    local name=$1 id
    shift
    for ((i = 0; i < 600; ++i)); do
        for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
            [[ " $* " == *" $id "* ]] && continue
            echo "$id"
            return 0
        done
        sleep 0.1
    done
    echo "Kein Fenster \"$name\" erschienen" >&2
    return 1
}

# Until the window is no longer on the screen.
weg() {
    for ((i = 0; i < 100; ++i)); do
        xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
}

# A click at a place of the window's client area, in twips as the layout gives them (the
# middle of a control: its left and top plus half its width and height), after the client area's
# size in twips. Wine draws the frame of a window without the window manager's border itself,
# inside the X window: the frame is what the X window has beyond the client area, equal on the
# left, right and bottom and the rest on top.
klick() {
    local id=$1 breite=$(($2 / 15)) hoehe=$(($3 / 15)) x=$(($4 / 15)) y=$(($5 / 15))
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
    local rand=$(((WIDTH - breite) / 2))
    xdotool mousemove --window "$id" $((x + rand)) $((y + HEIGHT - hoehe - rand)) click 1
    sleep 0.3
}

taste() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

tippen() {
    xdotool type --delay 20 "$1"
    sleep 0.3
}

# The window that shows a page of the setup program, and it alone: each page is also saved as
# that window (ZIEL/wine-setup-PAGE-fenster.png), for the guide.
seite() {
    foto "setup-$1"
    import -window "$2" "$ziel/$system-setup-$1-fenster.png"
}

if [[ $teil == setup ]]; then
    setup=$(ls "$root"/build/windows/knuexeln-maker-*-setup.exe)
    "$root/scripts/unter-wine.sh" "" "$setup" >"$HOME/ausgabe.txt" 2>&1 &
    programm=$!
    # Welcome, licence, folder; "Installieren" runs on to the finish page by itself.
    fenster_setup=$(fenster "Installation von Knüxeln-Maker .*")
    seite willkommen "$fenster_setup"
    taste Return
    seite lizenz "$fenster_setup"
    taste Return
    seite ordner "$fenster_setup"
    taste Return
    for ((i = 0; i < 120; ++i)); do
        [[ -f $HOME/wine/drive_c/users/$(id -un)/AppData/Local/Programs/Knuexeln-Maker/uninstall.exe ]] &&
            break
        sleep 0.5
    done
    seite fertig "$fenster_setup"
    exit 0
fi

ablage=$HOME/ablage
mkdir -p "$ablage"
# A backup with four options, a disguised weapon among them, and the advert every round, loaded
# at start as a double click on it does: the list, the trial roll and the chat have more to show.
beispiel=$HOME/beispiel.wbu
printf '%s\r\n' $'[Befehl]!kn\xc3\xbcxeln' \
    $'[WerbeText]Gib !kn\xc3\xbcxeln ein, um einen W\xc3\xbcrfel rollen zu lassen!' \
    '[WerbeRunden]1' '[AnzeigeModus]1' '[Aktionen]000001013020' >"$beispiel"
if [[ $teil == linux ]]; then
    "$root/build/test/src/knuexeln-maker" "$beispiel" >"$HOME/ausgabe.txt" 2>&1 &
    ordner_fuer_dialog=$ablage
else
    exe=$(ls "$root"/build/windows/ablage/knuexeln-maker-*/knuexeln-maker.exe)
    "$root/scripts/unter-wine.sh" "" "$exe" "Z:${beispiel//\//\\}" >"$HOME/ausgabe.txt" 2>&1 &
    ordner_fuer_dialog="Z:${ablage//\//\\}"
fi
programm=$!

haupt=$(fenster "$titel")
foto backup-frage
taste Return
foto hauptfenster
# The three "i": Label16 in Frame3, Label20 and Label14 in Frame5.
klick "$haupt" 14415 5985 $((120 + 6540 + 157)) $((1080 + 60 + 157))
klick "$haupt" 14415 5985 $((120 + 6180 + 157)) $((3600 + 60 + 157))
klick "$haupt" 14415 5985 $((120 + 6540 + 157)) $((3600 + 60 + 157))
foto hilfe
taste Escape

# "Knüxeln erstellen!": the preview takes the main window's place.
klick "$haupt" 14415 5985 $((11040 + 1627)) $((5340 + 217))
weg "$haupt"
vorschau=$(fenster "$titel" "$haupt")
foto vorschau
# "Probewurf…" and "Hochladen…" open beside the preview.
klick "$vorschau" 12060 9345 $((120 + 1327)) $((8760 + 217))
probe=$(fenster "Probewurf")
foto probewurf
# Two players over two rounds, each rolling twice, by the keyboard from the name field on. The
# window opens without a focused control: the first Tab gives it the name field.
xdotool windowactivate --sync "$probe" 2>/dev/null || xdotool windowfocus --sync "$probe"
sleep 0.5
taste Tab
tippen Bodo
taste Return
taste Tab Tab Tab
taste ctrl+a
tippen 2
taste Tab
taste space
foto probewurf-zweimal
import -window "$probe" "$ziel/$system-probewurf-zweimal-fenster.png"
klick "$vorschau" 12060 9345 $((2880 + 840)) $((8760 + 217))
hoch=$(fenster "Auf den Server hochladen")
foto hochladen
# For the guide, on Linux: the trial window alone, as wide as at its first opening and tall
# enough for the first hint whole, the first player's rolls picked with the mouse wheel over the
# pickers, the deagle in round 1 and the jetpack in round 2.
if [[ $teil == linux ]]; then
    xdotool windowactivate --sync "$probe"
    xdotool windowmove --sync "$probe" 0 0
    xdotool windowsize --sync "$probe" 660 744
    sleep 1
    xdotool mousemove --window "$probe" 215 99 click 5 click 5
    xdotool mousemove --window "$probe" 215 129 click 5 click 5 click 5 click 5
    xdotool mousemove 1270 790
    sleep 1
    import -window "$probe" "$ziel/linux-probewurf-anleitung.png"
fi
xdotool windowclose "$hoch" 2>/dev/null || true
xdotool windowclose "$probe" 2>/dev/null || true
sleep 1

# "Knüxeln speichern": the folder, then the install hints with their message.
klick "$vorschau" 12060 9345 $((9240 + 1327)) $((8760 + 217))
foto speichern-ordner
tippen "$ordner_fuer_dialog"
taste Return
foto speichern-meldung
taste Return
form3=$(fenster "$titel" "$haupt" "$vorschau")
foto und-nun
klick "$form3" 6540 4965 $((3900 + 1267)) $((4440 + 217))
weg "$form3"

# "Als Backup speichern ": the backup dialog, then its file picker.
klick "$haupt" 14415 5985 $((7680 + 1627)) $((5340 + 217))
backup=$(fenster "Als Backup speichern...")
foto backup
klick "$backup" 6885 4005 $((4440 + 1147)) $((3480 + 187))
foto backup-datei
taste Escape
klick "$backup" 6885 4005 $((2100 + 1147)) $((3480 + 187))
weg "$backup"
foto zurueck
