#!/usr/bin/env bash
# Builds the Debian packages, knuexeln-maker_*.deb and knuexeln-maker-feedback_*.deb, into FOLDER
# (build/packages by default). Sets everything up first, and builds in the program's build folder
# (build/run) only what the packages hold, none of the tests.
# Usage: scripts/package.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ziel=$(mkdir -p "${1:-$root/build/packages}" && cd "${1:-$root/build/packages}" && pwd)
build="$root/build/run"
"$root/scripts/setup.sh" --pakete
# Installing, as CPack does, would otherwise build every target first.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target knuexeln-maker knuexeln-cli knuexeln-download \
    knuexeln_feedback knuexeln-icons knuexeln-man-pages knuexeln-debian-docs
rm -f "$ziel"/knuexeln-maker_*.deb "$ziel"/knuexeln-maker-feedback_*.deb
(cd "$build" && cpack -G DEB -B "$ziel" >/dev/null)
# CPack leaves its work folder beside the packages.
rm -rf "$ziel/_CPack_Packages"
ls "$ziel"/knuexeln-maker_*.deb "$ziel"/knuexeln-maker-feedback_*.deb
