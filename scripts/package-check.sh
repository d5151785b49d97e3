#!/usr/bin/env bash
# Builds the Debian packages from a finished build (the test command's by default) and checks
# them with lintian: no error and no warning may remain.
# Usage: scripts/package-check.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
"$root/scripts/setup.sh" lintian
packages=$(mktemp -d)
trap 'rm -rf "$packages"' EXIT
(cd "$build" && cpack -G DEB -B "$packages" >/dev/null)
lintian -I -E --pedantic --fail-on error,warning "$packages"/*.deb
ls "$packages"/*.deb | xargs -n1 basename
echo "Debian packages ok"
