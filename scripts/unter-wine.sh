#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: CTest's emulator in the Windows build, and how the
# tools and tests start one. The Wine prefix is this checkout's own (made once, build/wine; or
# KNUEXELN_WINEPREFIX: the Windows build's tests have one in their build folder), Wine says
# nothing, the folders given hold the DLLs the program loads, and a program run without a display
# gets a virtual one with a window manager (scripts/xsitzung.sh).
# Usage: scripts/unter-wine.sh DLL_FOLDERS PROGRAM [ARGS...]   (DLL_FOLDERS: separated by ':')
set -euo pipefail
ordner=$1
shift

root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${KNUEXELN_WINEPREFIX:-$root/build/wine}
export WINEDEBUG=-all
# Wine turns Unix arguments and file names into Windows text through the Unix locale: without a
# UTF-8 one an argument "Jürgen" or a link "Knüxeln-Maker.lnk" comes out otherwise. The same locale
# everywhere also gives every prefix the same folder names and the same Windows locale.
export LC_ALL=C.UTF-8
unset LANGUAGE
# No offer to install Mono or Gecko, no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64

# Parallel tests make the prefix once, one of them, the others wait. It gets what every Windows
# has and Wine lacks: Tahoma from Wine's own fonts, Arial, Times New Roman and Courier New as the
# Liberation fonts with their metrics.
bereit="$WINEPREFIX/.knuexeln-bereit-3"
if [[ ! -f $bereit ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f $bereit ]]; then
            rm -rf "$WINEPREFIX"
            "$wine" wineboot -i >/dev/null 2>&1
            cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
            ersatz="$WINEPREFIX/drive_c/schriften.reg"
            printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
                '"Arial"="Liberation Sans"' '"Times New Roman"="Liberation Serif"' \
                '"Courier New"="Liberation Mono"' >"$ersatz"
            "$wine" regedit 'C:\schriften.reg' >/dev/null 2>&1
            rm "$ersatz"
            wineserver -w
            touch "$bereit"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

weg=""
IFS=: read -ra teile <<<"$ordner"
for teil in "${teile[@]}"; do
    [[ -n $teil ]] && weg+="Z:${teil//\//\\};"
done
export WINEPATH="$weg${WINEPATH:-}"

befehl=("$wine" "$@")
if [[ -z ${DISPLAY:-} ]]; then
    befehl=("$root/scripts/xsitzung.sh" "${befehl[@]}")
fi

# Qt's plain test log goes to the debugger channel on Windows, not to standard output; a test
# writes it into a file then, shown here.
if [[ $(basename "$1") == *_tst_*.exe && " $* " != *" -o "* ]]; then
    bericht=$(mktemp)
    trap 'rm -f "$bericht"' EXIT
    status=0
    "${befehl[@]}" -o "Z:${bericht//\//\\},txt" || status=$?
    cat "$bericht"
    exit $status
fi
exec "${befehl[@]}"
