#!/usr/bin/env bash
# Draws the pictures of the operator's guide (docs/anleitung.md) and the README anew into
# docs/bilder/, from the program's real windows: run it after a window changed. It builds
# tools/fensterbilder in BUILD_DIR and runs it on a virtual display, with a home folder of its
# own, so that no setting of this machine's user shows in the pictures.
# Usage: tools/anleitungsbilder.sh [BUILD_DIR]   (default build/test, as scripts/test.sh made it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
if [[ ! -f $build/CMakeCache.txt ]]; then
    echo "Kein konfigurierter Build in $build: erst scripts/test.sh ausführen." >&2
    exit 1
fi
cmake --build "$build" -j"$(nproc)" --target fensterbilder >/dev/null
privat=$(mktemp -d)
trap 'rm -rf "$privat"' EXIT
mkdir -m 700 "$privat/laufzeit" "$privat/bilder"
env -u WAYLAND_DISPLAY HOME="$privat" XDG_CONFIG_HOME="$privat/.config" \
    XDG_DATA_HOME="$privat/.local/share" XDG_RUNTIME_DIR="$privat/laufzeit" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$build/tools/fensterbilder" "$privat/bilder"
mkdir -p "$root/docs/bilder"
cp "$privat"/bilder/*.png "$root/docs/bilder/"
ls "$root"/docs/bilder/*.png
