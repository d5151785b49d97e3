#!/usr/bin/env bash
# The Linux build's upload test (tst_hochladen.cpp) with the Windows build's cli and helper under
# Wine: the test starts vsftpd and sshd as root in a mount namespace of its own, which no Windows
# program can, and reads what the Windows programs left on the servers. They get a Wine prefix of
# their own, whose %APPDATA% holds the trusted servers that the test writes.
# Usage: unter-wine.sh LINUX_TEST WINEPREFIX LIBSSH2_VERSION CLI UPLOAD [TEST_ARGUMENTS...]
#   CLI, UPLOAD: programs that run knuexeln-cli.exe and knuexeln-upload.exe under Wine
set -euo pipefail
test=$1
export KNUEXELN_WINEPREFIX=$2
export KNUEXELN_WINDOWS_LIBSSH2=$3
export KNUEXELN_WINDOWS_CLI=$4
export KNUEXELN_WINDOWS_UPLOAD=$5
shift 5
root=$(cd "$(dirname "$0")/../.." && pwd)

if [[ ! -x $test ]]; then
    echo "skipped: $test fehlt: der Linux-Bau (scripts/test.sh) baut den Test, der die Server startet."
    exit 77
fi
# One display for every program the test starts, not one each.
if [[ -z ${DISPLAY:-} ]]; then
    exec "$root/scripts/xsitzung.sh" "$0" "$test" "$KNUEXELN_WINEPREFIX" \
        "$KNUEXELN_WINDOWS_LIBSSH2" "$KNUEXELN_WINDOWS_CLI" "$KNUEXELN_WINDOWS_UPLOAD" "$@"
fi

# %APPDATA% as Wine names it for this prefix's user, as a Linux path.
appdata=$("$root/scripts/unter-wine.sh" "" cmd /c 'echo %APPDATA%' | tr -d '\r\n')
appdata=$("$root/scripts/unter-wine.sh" "" winepath -u "$appdata")
if [[ $appdata != /* ]]; then
    echo "Wine nennt keinen Ordner für %APPDATA%: '$appdata'" >&2
    exit 1
fi
export KNUEXELN_WINDOWS_VERTRAUEN=${appdata%/}/knuexeln-maker/vertraute-server
exec "$test" "$@"
