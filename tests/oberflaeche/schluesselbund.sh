#!/usr/bin/env bash
# Runs the keyring test against gnome-keyring in a private session bus, with a home of its own,
# and once without any session bus. Usage: schluesselbund.sh TEST_PROGRAM
set -euo pipefail
test=$1
for programm in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$programm" >/dev/null; then
        echo "SKIP: $programm fehlt (scripts/setup.sh installiert es)"
        exit 77
    fi
done
heim=$(mktemp -d)
trap 'rm -rf "$heim"' EXIT
mkdir -m 700 "$heim/run"

KNUEXELN_PRIVATER_SCHLUESSELBUND=ohne DBUS_SESSION_BUS_ADDRESS=unix:path=$heim/kein-bus \
    QT_QPA_PLATFORM=offscreen "$test"

export HOME=$heim XDG_RUNTIME_DIR=$heim/run XDG_DATA_HOME=$heim/daten XDG_CONFIG_HOME=$heim/config
export KNUEXELN_PRIVATER_SCHLUESSELBUND=mit QT_QPA_PLATFORM=offscreen
# The daemon's unlock password makes the login keyring without a prompt; it runs in the
# foreground, so that it ends with the test and holds none of the test's output open.
dbus-run-session -- bash -c '
    printf knuexeln | gnome-keyring-daemon --foreground --unlock --components=secrets \
        >"$HOME/daemon.out" 2>&1 &
    daemon=$!
    trap "kill $daemon 2>/dev/null" EXIT
    for _ in $(seq 50); do
        grep -q GNOME_KEYRING_CONTROL "$HOME/daemon.out" 2>/dev/null && break
        sleep 0.1
    done
    if ! kill -0 $daemon 2>/dev/null; then
        echo "SKIP: gnome-keyring-daemon startet nicht"
        exit 77
    fi
    "$0"' "$test" 2> >(grep -v "fd limit" >&2)
