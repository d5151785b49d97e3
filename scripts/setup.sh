#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named as arguments; nothing
# when all are present.
set -euo pipefail

packages=(
    g++ make cmake
    qt6-base-dev qt6-base-private-dev qt6-webengine-dev qt6-translations-l10n libgl-dev
    libxcb1-dev
    fonts-liberation2 fonts-wine fonts-dejavu-core
    xvfb xauth x11-utils openbox imagemagick
    desktop-file-utils appstream dpkg-dev file locales
    libcurl4-openssl-dev libssl-dev qtkeychain-qt6-dev libsecret-1-0
    vsftpd openssh-server openssh-client openssl gnome-keyring dbus util-linux
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
    [[ $status == ii* ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    apt=(apt-get)
elif command -v sudo >/dev/null; then
    apt=(sudo apt-get)
else
    echo "Es fehlen Pakete, die sich ohne root und ohne sudo nicht installieren lassen;" \
        "als root: apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "Installiere: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
