#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian 12 with mingw-w64: the program, knuexeln-cli.exe,
# both helpers and the tests, in build/windows. Installs the Debian packages it needs, builds Qt,
# OpenSSL, libssh2 and curl for Windows once (scripts/windows-abhaengigkeiten.sh, cached outside
# the checkout), and puts into FOLDER (build/windows by default):
#   knuexeln-maker-VERSION-windows-x64.zip   the program's folder, to unpack and start
#   knuexeln-maker-VERSION-setup.exe          the setup program (per user, no administrator)
# Runs no test: `ctest --test-dir build/windows` runs them under Wine.
# Usage: scripts/windows.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ziel=$(mkdir -p "${1:-$root/build/windows}" && cd "${1:-$root/build/windows}" && pwd)
bau="$root/build/windows"

# dpkg-dev and patch unpack and patch the Debian sources; openbox and x11-utils: the tests run
# under a window manager (scripts/xsitzung.sh); imagemagick joins the icon and draws the setup's
# pictures; fonts-liberation2 has the widths of Arial, Times New Roman and Courier New for Wine.
"$root/scripts/setup.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 \
    nsis ninja-build zip ccache dpkg-dev patch openbox x11-utils imagemagick fonts-liberation2

prefix=$("$root/scripts/windows-abhaengigkeiten.sh" | tail -n1)

# Found packages stay in CMake's cache: new libraries start it anew.
if [[ -f $bau/CMakeCache.txt ]] &&
    ! grep -qxF "KNUEXELN_MINGW_PREFIX:UNINITIALIZED=$prefix" "$bau/CMakeCache.txt"; then
    rm -rf "$bau/CMakeCache.txt" "$bau/CMakeFiles"
fi
cmake -S "$root" -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNUEXELN_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DKNUEXELN_MINGW_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    >/dev/null
cmake --build "$bau" -j"${KNUEXELN_JOBS:-$(nproc)}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bau/CMakeCache.txt")
name="knuexeln-maker-$version"
ablage="$bau/ablage/$name"
rm -rf "$bau/ablage"
# Without the debug information and the symbols, which are most of the size and no user's; the
# Windows tests run the stripped cli against the Linux one.
cmake --install "$bau" --prefix "$ablage" >/dev/null
find "$ablage" \( -name '*.exe' -o -name '*.dll' \) -print0 |
    xargs -0 x86_64-w64-mingw32-strip --strip-unneeded

zip_datei="$ziel/$name-windows-x64.zip"
rm -f "$zip_datei"
(cd "$bau/ablage" && zip -qr9 -X "$zip_datei" "$name")

# What the uninstaller removes: the installed files, then their folders, deepest first.
dateien="$bau/ablage/dateien.nsh"
(
    cd "$ablage"
    echo '!macro Dateien'
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    echo '!macroend'
    echo '!macro Ordner'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
    echo '!macroend'
) >"$dateien"
groesse=$(du -sk "$ablage" | cut -f1)
setup="$ziel/$name-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DQUELLE="$ablage" -DDATEIEN="$dateien" \
    -DANGABEN="$bau/setup-angaben.nsh" -DAUSGABE="$setup" -DGROESSE_KB="$groesse" \
    "$root/cmake/windows/setup.nsi" >/dev/null
ls -l "$zip_datei" "$setup"
