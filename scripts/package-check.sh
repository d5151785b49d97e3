#!/usr/bin/env bash
# Builds the Debian packages with scripts/package.sh and checks them with lintian: no error and no
# warning may remain.
# Usage: scripts/package-check.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --pakete lintian
packages=$(mktemp -d)
trap 'rm -rf "$packages"' EXIT
"$root/scripts/package.sh" "$packages" >/dev/null
lintian -I -E --pedantic --fail-on error,warning "$packages"/*.deb

# What the windows need to speak German and keep their layout is a dependency, not a hint.
main=("$packages"/knuexeln-maker_*.deb)
depends=$(dpkg-deb -f "${main[0]}" Depends)
for needed in qt6-translations-l10n fonts-liberation2 fonts-wine fonts-dejavu-core; do
    [[ ", $depends," == *", $needed,"* ]] || { echo "knuexeln-maker does not depend on $needed"; exit 1; }
done
recommends=$(dpkg-deb -f "${main[0]}" Recommends)
for wanted in xdg-utils qt6-wayland; do
    [[ ", $recommends," == *", $wanted,"* ]] || { echo "knuexeln-maker does not recommend $wanted"; exit 1; }
done
# The browser module, where built, comes with exactly its program's version.
for feedback in "$packages"/knuexeln-maker-feedback_*.deb; do
    [[ -e $feedback ]] || continue
    version=$(dpkg-deb -f "${main[0]}" Version)
    [[ $(dpkg-deb -f "$feedback" Depends) == *"knuexeln-maker (= $version)"* ]] ||
        { echo "knuexeln-maker-feedback does not depend on knuexeln-maker $version"; exit 1; }
    [[ $(dpkg-deb -f "${main[0]}" Recommends) == *knuexeln-maker-feedback* ]] ||
        { echo "knuexeln-maker does not recommend knuexeln-maker-feedback"; exit 1; }
done
for deb in "$packages"/*.deb; do
    echo "$(basename "$deb") ok, $(stat -c %s "$deb") bytes"
done
