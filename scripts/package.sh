#!/usr/bin/env bash
# Builds the Debian packages, knuexeln-maker_*.deb and knuexeln-maker-feedback_*.deb, into FOLDER
# (build/packages by default). Sets everything up first, and builds in the program's build folder
# (build/run) only what the packages hold, none of the tests. apt's and the compiler's output
# show only on a failure (the build's is in build/run/bau.log), or with -v.
# Usage: scripts/package.sh [-v] [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == -v ]]; then
    export KNUEXELN_AUSFUEHRLICH=1
    shift
fi
ziel=$(mkdir -p "${1:-$root/build/packages}" && cd "${1:-$root/build/packages}" && pwd)
build="$root/build/run"
"$root/scripts/setup.sh" --pakete
# Installing, as CPack does, would otherwise build every target first.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# The icons are drawn by a Qt program during the build; outside a desktop session (su, ssh, a
# container) Qt would warn of the missing runtime folder.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    export XDG_RUNTIME_DIR
fi
ziele=(knuexeln-maker knuexeln-cli knuexeln-download knuexeln_feedback knuexeln-icons
    knuexeln-man-pages knuexeln-debian-docs)
if [[ ${KNUEXELN_AUSFUEHRLICH:-} == 1 ]]; then
    cmake --build "$build" -j"$(nproc)" --target "${ziele[@]}"
elif ! cmake --build "$build" -j"$(nproc)" --target "${ziele[@]}" >"$build/bau.log" 2>&1; then
    cat "$build/bau.log" >&2
    echo "Der Bau ist fehlgeschlagen (Protokoll: $build/bau.log)." >&2
    exit 1
fi
rm -f "$ziel"/knuexeln-maker_*.deb "$ziel"/knuexeln-maker-feedback_*.deb
# CPack talks on standard error too.
if ! (cd "$build" && cpack -G DEB -B "$ziel") >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "CPack ist fehlgeschlagen (Protokoll: $build/cpack.log)." >&2
    exit 1
fi
# CPack leaves its work folder beside the packages.
rm -rf "$ziel/_CPack_Packages"
ls "$ziel"/knuexeln-maker_*.deb "$ziel"/knuexeln-maker-feedback_*.deb
