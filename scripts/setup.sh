#!/usr/bin/env bash
# Installs the Debian packages that building and running need, and any named as arguments;
# nothing when all are present. --pakete adds what building the Debian packages needs, --tests
# that and what the tests need: the FTP and SSH servers among them, whose system services are
# neither started on installation nor left enabled (the tests start their own on 127.0.0.1).
# apt's output goes to build/setup.log and shows only when it fails, or with -v (or
# KNUEXELN_AUSFUEHRLICH=1, which the other scripts pass on).
# Usage: scripts/setup.sh [-v] [--pakete | --tests] [PACKAGE...]
set -euo pipefail
if [[ ${1:-} == -v ]]; then
    export KNUEXELN_AUSFUEHRLICH=1
    shift
fi

packages=(
    g++ make cmake
    qt6-base-dev qt6-base-private-dev qt6-webengine-dev qt6-translations-l10n libgl-dev
    libxcb1-dev
    fonts-liberation2 fonts-wine fonts-dejavu-core
    libcurl4-openssl-dev libssl-dev qtkeychain-qt6-dev libsecret-1-0
    xvfb xauth
)
paketbau=(dpkg-dev file desktop-file-utils appstream)
tests=(
    x11-utils openbox imagemagick locales
    vsftpd openssh-server openssh-client openssl gnome-keyring dbus util-linux strace acl attr
    # man, for the README's "man -l" example that doku/beispiele runs
    man-db
    # Qt's Wayland plugin, which app/ohne_waylandplugin hides to see the program's message
    qt6-wayland
)
case ${1:-} in
--pakete)
    shift
    packages+=("${paketbau[@]}")
    ;;
--tests)
    shift
    packages+=("${paketbau[@]}" "${tests[@]}")
    ;;
esac
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
    [[ $status == ii* ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    als_root=()
elif command -v sudo >/dev/null; then
    als_root=(sudo)
else
    echo "Es fehlen Pakete, die sich ohne root und ohne sudo nicht installieren lassen;" \
        "als root: apt-get install ${missing[*]}" >&2
    exit 1
fi

# The system services of the servers installed now, for the tests only.
dienste=()
for package in "${missing[@]}"; do
    case $package in
    vsftpd) dienste+=(vsftpd.service) ;;
    openssh-server) dienste+=(ssh.service ssh.socket) ;;
    esac
done
# While installing, a policy-rc.d keeps Debian from starting any service; one already there
# stays as it is.
policy=/usr/sbin/policy-rc.d
eigene_policy=false
if [[ ${#dienste[@]} -gt 0 && ! -e $policy ]]; then
    printf '#!/bin/sh\nexit 101\n' | "${als_root[@]}" tee "$policy" >/dev/null
    "${als_root[@]}" chmod 755 "$policy"
    eigene_policy=true
fi
aufraeumen() {
    if $eigene_policy; then
        "${als_root[@]}" rm -f "$policy"
    fi
}
trap aufraeumen EXIT

echo "Installiere: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ ${KNUEXELN_AUSFUEHRLICH:-} == 1 ]]; then
    "${als_root[@]}" apt-get update
    "${als_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
else
    root=$(cd "$(dirname "$0")/.." && pwd)
    mkdir -p "$root/build"
    protokoll=$root/build/setup.log
    if ! { "${als_root[@]}" apt-get update &&
        "${als_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; } \
        >"$protokoll" 2>&1; then
        cat "$protokoll" >&2
        echo "Die Installation ist fehlgeschlagen (Protokoll: $protokoll)." >&2
        exit 1
    fi
fi

if [[ ${#dienste[@]} -gt 0 ]] && command -v systemctl >/dev/null; then
    # One at a time, since a unit this release lacks would fail the others. Disabling works
    # without a running systemd too (a chroot, a container): it only removes the links.
    for dienst in "${dienste[@]}"; do
        "${als_root[@]}" systemctl disable --quiet "$dienst" 2>/dev/null || true
        if [[ -d /run/systemd/system ]]; then
            "${als_root[@]}" systemctl stop "$dienst" 2>/dev/null || true
        fi
    done
fi
for dienst in "${dienste[@]}"; do
    name=${dienst%.*}
    if [[ -x /etc/init.d/$name ]] && command -v update-rc.d >/dev/null; then
        "${als_root[@]}" update-rc.d "$name" disable >/dev/null 2>&1 || true
    fi
done
if [[ ${#dienste[@]} -gt 0 ]]; then
    echo "Die Systemdienste ${dienste[*]} sind aus und starten nicht beim Hochfahren; die Tests" \
        "starten eigene Server auf 127.0.0.1."
fi
