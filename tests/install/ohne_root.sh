#!/usr/bin/env bash
# Without root and without sudo, the set-up step of both README commands stops with one line that
# names the missing packages and the command to install them. Switching to an ordinary user needs
# root; elsewhere the test is skipped.
# Usage: ohne_root.sh SOURCE_DIR
set -euo pipefail
source=$1
setpriv=$(command -v setpriv || true)
if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: not root, so no switch to an ordinary user"
    exit 77
fi
if [[ -z $setpriv ]]; then
    echo "skipped: setpriv is missing"
    exit 77
fi
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
chmod 755 "$bin"
# A PATH with what the script needs and no sudo.
for tool in dpkg-query id; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
# A copy, since the ordinary user may not read the source folder.
install -m 755 "$source/scripts/setup.sh" "$bin/setup.sh"
set +e
out=$(PATH=$bin "$setpriv" --reuid=65534 --regid=65534 --clear-groups /bin/bash \
    "$bin/setup.sh" knuexeln-gibt-es-nicht 2>&1)
status=$?
set -e
echo "$out"
[[ $status -eq 1 ]] || { echo "exit status $status, expected 1"; exit 1; }
[[ $(wc -l <<<"$out") -eq 1 ]] || { echo "more than one line"; exit 1; }
[[ $out == *"apt-get install "*knuexeln-gibt-es-nicht* ]] ||
    { echo "the line does not name the command and the package"; exit 1; }
echo "set-up without root ok"
