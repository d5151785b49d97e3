#!/usr/bin/env bash
# The tests of folders without write access and files without read access skip as root, where
# permissions do not bind. As root, this runs exactly those tests again as the user nobody.
# Usage: ohne_rechte.sh SETTINGS_BACKUP_TEST FORM1_TEST BACKUP_WINDOW_TEST SAFE_SAVE_TEST
set -euo pipefail
# runuser lies in sbin, which a bare PATH may lack.
PATH=$PATH:/usr/sbin:/sbin
if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: not root; the tests themselves ran as this user"
    exit 77
fi
if ! id nobody >/dev/null 2>&1; then
    echo "skipped: there is no user nobody"
    exit 77
fi
# The build may lie where nobody cannot reach it (under /root, say): in a mount namespace of its
# own the test opens the way.
if [[ -z ${KNUEXELN_NAMENSRAUM:-} ]] && unshare -m true 2>/dev/null; then
    KNUEXELN_NAMENSRAUM=1 exec unshare -m "$0" "$@"
fi
if [[ -n ${KNUEXELN_NAMENSRAUM:-} ]]; then
    source "$(dirname "$0")/erreichbar.sh"
    fuer_nobody_erreichbar "$@" "$(cd "$(dirname "$0")/.." && pwd)" "${TMPDIR:-/tmp}"
fi
for binary in "$@"; do
    if ! runuser -u nobody -- test -x "$binary"; then
        echo "skipped: nobody cannot run $binary"
        exit 77
    fi
done
run() {
    # A scratch folder of nobody's own, for the temporary files and Qt's runtime folder.
    local home
    home=$(mktemp -d)
    chown nobody "$home"
    local out
    out=$(runuser -u nobody -- env HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" \
        QT_QPA_PLATFORM=offscreen "$@" 2>&1) || { echo "$out"; exit 1; }
    rm -rf "$home"
    # A skip here would mean the permissions did not bind after all.
    if grep -q '^SKIP' <<<"$out"; then
        echo "$out"
        exit 1
    fi
}
run "$1" ohneLeserecht
run "$2" speichernOhneSchreibrecht
run "$3" "speichernScheitert:Ordner ohne Schreibrecht"
run "$4" gesperrterOrdner
echo "permissions ok"
