#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: CTest's emulator in the Windows build, and how the
# tools and tests start one. The Wine prefix is our own (made once, under the cache; or
# KNUEXELN_WINEPREFIX), Wine says nothing, the folders given hold the DLLs the program loads, and
# a program run without a display gets a virtual one.
# Usage: scripts/unter-wine.sh DLL_FOLDERS PROGRAM [ARGS...]   (DLL_FOLDERS: separated by ':')
set -euo pipefail
ordner=$1
shift

export WINEPREFIX=${KNUEXELN_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/knuexeln-maker/wine}
export WINEDEBUG=-all
# No offer to install Mono or Gecko, no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64

# Parallel tests make the prefix once, one of them, the others wait.
if [[ ! -f $WINEPREFIX/.knuexeln-fertig ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/.knuexeln-fertig ]]; then
            rm -rf "$WINEPREFIX"
            "$wine" wineboot -i >/dev/null 2>&1
            wineserver -w
            touch "$WINEPREFIX/.knuexeln-fertig"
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
    befehl=(xvfb-run -a -s "-screen 0 1280x800x24" "${befehl[@]}")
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
