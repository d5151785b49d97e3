#!/usr/bin/env bash
# Only a Wayland display, and Qt's Wayland plugin not installed: one German line naming the
# package, and exit status 1, not Qt's abort. The plugin is hidden in a private mount namespace,
# which needs root; elsewhere the test is skipped.
# Usage: ohne_waylandplugin.sh KNUEXELN_MAKER
set -euo pipefail
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
    echo "skipped: hiding the Wayland plugin needs root and a private mount namespace"
    exit 77
fi
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
    echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null; then
    echo "skipped: no Wayland plugin in $plugins/platforms to hide: Debian's qt6-wayland," \
        "which scripts/setup.sh --tests installs"
    exit 77
fi
exec unshare -m bash -s "$1" "$plugins/platforms" <<'SCRIPT'
set -euo pipefail
program=$1
platforms=$2
tmp=$(mktemp -d)
trap 'umount "$platforms" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkdir "$tmp/platforms" "$tmp/laufzeit"
for plugin in "$platforms"/*.so; do
    [[ $(basename "$plugin") == libqwayland-* ]] || cp "$plugin" "$tmp/platforms/"
done
mount --bind "$tmp/platforms" "$platforms"
set +e
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR="$tmp/laufzeit" \
    "$program" >"$tmp/aus" 2>"$tmp/fehler"
status=$?
set -e
cat "$tmp/fehler"
[[ $status -eq 1 ]] || { echo "FAIL: exit status $status, expected 1"; exit 1; }
[[ ! -s $tmp/aus && $(wc -l <"$tmp/fehler") -eq 1 ]] || { echo "FAIL: not one line"; exit 1; }
grep -q 'qt6-wayland' "$tmp/fehler" || { echo "FAIL: the line does not name qt6-wayland"; exit 1; }
echo "no Wayland plugin: told, no abort"
SCRIPT
