#!/usr/bin/env bash
# The main window as a window manager sees it: under Xvfb with openbox, the manager lists a window
# whose caption is exactly the main window's, byte for byte, and the outer frame, not the client
# area, is centred.
# Usage: fenster.sh KNUEXELN_MAKER
set -euo pipefail
program=$1
for tool in Xvfb openbox xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool fehlt"; exit 77; }
done
tmp=$(mktemp -d)
pids=()
aufraeumen() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap aufraeumen EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$fd" nummer
exec {fd}>&-
export DISPLAY=:$nummer
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# No network for the update check: it fails at once and changes nothing that is measured here.
export HOME=$tmp
# A Wayland display named that does not answer: the program takes the X display that does.
WAYLAND_DISPLAY=knuexeln-kein-wayland XDG_RUNTIME_DIR=$tmp "$program" >"$tmp/program.log" 2>&1 &
pids+=($!)
titel='Knüxeln-Maker by Lutz Brammeier 06/2009'
# The title's bytes as xprop prints them in hex: xprop and xwininfo print a UTF-8 title as text
# only in a UTF-8 locale, and this test must not depend on the one it finds.
hex() { printf '%s' "$1" | od -An -tx1 -v | tr -s ' \n' ' ' | sed -E 's/^ //; s/ $//; s/ /, 0x/g; s/^/0x/'; }
soll=$(hex "$titel")
name() { xprop -id "$1" -notype -f _NET_WM_NAME 8x _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = //p'; }
fenster=
for _ in $(seq 200); do
    for kandidat in $(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
        if [[ $(name "$kandidat") == "$soll" ]]; then
            fenster=$kandidat
            break
        fi
    done
    [[ -n $fenster ]] && xprop -id "$fenster" _NET_FRAME_EXTENTS | grep -q '=' && break
    fenster=
    sleep 0.05
done
[[ -n $fenster ]] || { echo "FAIL: kein Fenster mit dem Titel '$titel'"; cat "$tmp/program.log"; exit 1; }
# Let the program place itself again once the frame is known.
sleep 0.3

fehler=0
read -r links rechts oben unten < <(xprop -id "$fenster" -notype _NET_FRAME_EXTENTS |
    sed -E 's/.*= //; s/,//g')
info=$(xwininfo -id "$fenster")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
breite=$(awk '/Width:/ {print $NF}' <<<"$info")
hoehe=$(awk '/Height:/ {print $NF}' <<<"$info")
aussenX=$((x - links))
aussenY=$((y - oben))
aussenB=$((breite + links + rechts))
aussenH=$((hoehe + oben + unten))
sollX=$(((1280 - aussenB) / 2))
sollY=$(((1024 - aussenH) / 2))
echo "Rahmen $links $rechts $oben $unten, aussen $aussenB x $aussenH bei $aussenX,$aussenY (soll $sollX,$sollY)"
if ((aussenX < sollX - 1 || aussenX > sollX + 1 || aussenY < sollY - 1 || aussenY > sollY + 1)); then
    echo "FAIL: der Rahmen liegt nicht in der Mitte des Bildschirms"
    fehler=1
fi
exit $fehler
