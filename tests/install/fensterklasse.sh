#!/usr/bin/env bash
# The launcher's StartupWMClass against the window class the installed program sets, read from
# a virtual X server, and the main window's caption as the window manager gets it: exactly its
# own, with no application name appended. The program runs without network where that can be had.
# Usage: fensterklasse.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
klasse=$(sed -n 's/^StartupWMClass=//p' "$dest/usr/share/applications/org.example.KnuexelnMaker.desktop")
[[ -n $klasse ]] || { echo "the launcher names no StartupWMClass"; exit 1; }

starter=()
if [[ $(id -u) -eq 0 ]] && unshare -n true 2>/dev/null; then
    starter=(unshare -n)
fi
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# The program's standard error, shown when the window does not come.
export FEHLERDATEI=$dest/stderr
fenster=$(xvfb-run -a bash -s "$dest/usr/bin/knuexeln-maker" "${starter[@]}" <<'SCRIPT'
program=$1
shift
"$@" "$program" 2>"$FEHLERDATEI" &
pid=$!
for _ in $(seq 100); do
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
        name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)
        if [[ $name == *"Knüxeln-Maker by"* ]]; then
            echo "$name"
            xprop -id "$id" WM_CLASS
            kill "$pid"
            exit 0
        fi
    done
    sleep 0.2
done
kill "$pid"
exit 1
SCRIPT
) || {
    echo "the main window did not appear; the program's standard error:"
    cat "$FEHLERDATEI"
    exit 1
}
echo "$fenster"
grep -qxF '_NET_WM_NAME(UTF8_STRING) = "Knüxeln-Maker by Lutz Brammeier 06/2009"' <<<"$fenster" ||
    { echo "the main window's caption is not exactly its own"; exit 1; }
grep -qxF "WM_CLASS(STRING) = \"knuexeln-maker\", \"$klasse\"" <<<"$fenster" ||
    { echo "the window's class is not the launcher's StartupWMClass \"$klasse\""; exit 1; }
echo "window class ok"
