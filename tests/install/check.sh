#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what lands where.
# Usage: check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
actual=$(cd "$dest" && find . -type f | sort)
expected=$(sort "$source/tests/install/files.txt")
if [[ $actual != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
desktop-file-validate "$dest/usr/share/applications/org.example.KnuexelnMaker.desktop"
appstreamcli validate --no-net "$dest/usr/share/metainfo/org.example.KnuexelnMaker.metainfo.xml"
echo "install layout ok"
