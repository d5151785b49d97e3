#!/usr/bin/env bash
# The program's folder as it ships (the zip, and what the setup program installs): the licence
# text of every DLL in it, no DLL that nothing loads, no debug information or symbols, and in
# every program a manifest (long paths, per-monitor DPI, common controls 6) and version
# information naming who makes it; the icon has 256 px. Skipped before scripts/windows.sh ran.
# Usage: ablage.sh FOLDER ZIP
set -euo pipefail
ablage=$1
zip_datei=$(realpath -m "$2")
if [[ ! -d $ablage || ! -f $zip_datei ]]; then
    echo "Keine Ablage: scripts/windows.sh macht $ablage und $zip_datei"
    exit 77
fi
cd "$ablage"
fehler=0
falsch() {
    echo "FEHLER: $*"
    fehler=1
}
mingw=x86_64-w64-mingw32

# Each licence with the words of its own text, and where Qt's source lies.
enthaelt() {
    local datei=lizenzen/$1
    shift
    [[ -f $datei ]] || {
        falsch "$datei fehlt"
        return
    }
    for wort in "$@"; do
        grep -qF "$wort" "$datei" || falsch "$datei: \"$wort\" fehlt"
    done
}
enthaelt Qt.txt "GNU LESSER GENERAL PUBLIC LICENSE" "GNU GENERAL PUBLIC LICENSE" \
    "Version 3, 29 June 2007" "https://snapshot.debian.org/package/qt6-base/"
enthaelt OpenSSL.txt "Apache License" "Version 2.0, January 2004"
enthaelt curl.txt "License: curl" "Daniel Stenberg"
enthaelt libssh2.txt "Redistribution and use in source and binary forms"
enthaelt GCC-Laufzeit.txt "GCC RUNTIME LIBRARY EXCEPTION" "GNU GENERAL PUBLIC LICENSE"
enthaelt winpthreads.txt "mingw-w64-libraries/winpthreads" "Permission is hereby granted"
enthaelt LIESMICH.txt "Qt.txt" "OpenSSL.txt" "curl.txt" "libssh2.txt" "GCC-Laufzeit.txt" \
    "winpthreads.txt"

# What each program and DLL loads.
importe() {
    "$mingw-objdump" -p "$1" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z'
}
geladen=$(for datei in $(find . -name '*.exe' -o -name '*.dll'); do importe "$datei"; done |
    sort -u)
while read -r dll; do
    name=$(basename "$dll")
    grep -qlF "$name" lizenzen/*.txt || falsch "$dll steht in keinem Lizenztext"
    if [[ $(dirname "$dll") == . ]]; then
        grep -qxF "$(tr 'A-Z' 'a-z' <<<"$name")" <<<"$geladen" || falsch "$dll lädt niemand"
    fi
done < <(find . -name '*.dll' | sed 's|^\./||' | sort)
# Qt loads plugins by folder: the program's are the Windows platform and Windows' own TLS.
for plugin in $(find . -mindepth 2 -name '*.dll' | sed 's|^\./||' | sort); do
    case $plugin in
    platforms/qwindows.dll | tls/qschannelbackend.dll) ;;
    *) falsch "$plugin: ein Plugin, das das Programm nicht braucht" ;;
    esac
done

# grep without -q: it reads to the end, and no program before it dies of SIGPIPE.
for datei in $(find . -name '*.exe' -o -name '*.dll' | sort); do
    if "$mingw-objdump" -h "$datei" | grep '\.debug' >/dev/null; then
        falsch "$datei hat Debug-Informationen"
    fi
    if "$mingw-nm" "$datei" 2>/dev/null | grep ' [TtDdBb] ' >/dev/null; then
        falsch "$datei hat eine Symboltabelle"
    fi
done

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
for programm in knuexeln-maker knuexeln-cli knuexeln-download knuexeln-upload; do
    exe=$programm.exe
    "$mingw-objcopy" -O binary --only-section=.rsrc "$exe" "$arbeit/rsrc"
    for muster in '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
        '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
        'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'; do
        grep -qaF "$muster" "$arbeit/rsrc" || falsch "$exe: das Manifest hat kein $muster"
    done
    "$mingw-windres" -i "$exe" -O rc >"$arbeit/rc"
    for schluessel in CompanyName LegalCopyright FileDescription ProductName; do
        grep -qE "VALUE \"$schluessel\", L?\"[^\"]+\"" "$arbeit/rc" ||
            falsch "$exe: die Versionsinformation hat kein $schluessel"
    done
    grep -qF "VALUE \"OriginalFilename\", \"$exe\"" "$arbeit/rc" ||
        falsch "$exe: OriginalFilename nennt nicht $exe"
done

# The icon's directory: a count at byte 4, then 16 bytes an image, the width first (0: 256).
bytes() {
    od -An -tu1 -j"$1" -N"$2" knuexeln-maker.ico | tr -s ' ' '\n' | grep .
}
anzahl=$(bytes 4 1)
breiten=$(for ((i = 0; i < anzahl; ++i)); do bytes $((6 + 16 * i)) 1; done)
grep -qx 0 <<<"$breiten" || falsch "das Icon hat kein Bild mit 256 px: $(echo $breiten)"
"$mingw-windres" -i knuexeln-maker.exe -O rc >"$arbeit/rc"
bilder=$(grep -c '/\* RT_ICON \*/' "$arbeit/rc" || true)
[[ $bilder == "$anzahl" ]] ||
    falsch "knuexeln-maker.exe hat $bilder Icon-Bilder, knuexeln-maker.ico $anzahl"

# The zip holds the same folder.
name=$(basename "$ablage")
diff <(find . -type f | sed 's|^\./||' | sort) \
    <(unzip -Z1 "$zip_datei" | grep -v '/$' | sed "s|^$name/||" | sort) >"$arbeit/diff" ||
    falsch "die Zip-Datei hat anderes als die Ablage: $(head -5 "$arbeit/diff")"
[[ $fehler == 0 ]] && echo "Ablage geprüft: $(find . -type f | wc -l) Dateien"
exit $fehler
