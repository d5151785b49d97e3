#!/usr/bin/env bash
# SIGTERM and SIGINT end the program as closing its main window does: it exits with 0, and the
# private folder of the update check's version file is gone. The program runs on the offscreen
# platform with a temporary folder of its own, where that folder appears.
# Usage: signale.sh KNUEXELN_MAKER
set -euo pipefail
maker=$1
fehler=0
for signal in TERM INT; do
    tmp=$(mktemp -d)
    laufzeit=$(mktemp -d)
    chmod 700 "$laufzeit"
    QT_QPA_PLATFORM=offscreen TMPDIR=$tmp XDG_RUNTIME_DIR=$laufzeit "$maker" >/dev/null 2>&1 &
    pid=$!
    # The folder is made when the update check starts, soon after the window shows.
    for ((i = 0; i < 100; i++)); do
        [[ -n $(ls -A "$tmp") ]] && break
        sleep 0.1
    done
    if [[ -z $(ls -A "$tmp") ]]; then
        kill -KILL "$pid" 2>/dev/null || true
        rm -rf "$tmp" "$laufzeit"
        echo "skipped: the update check made no folder within 10 s (built without it?)"
        exit 77
    fi
    kill -"$signal" "$pid"
    set +e
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    # A background job of a script starts with SIGINT ignored; the program must take it anyway.
    kill -KILL "$pid" 2>/dev/null && echo "FAIL: SIG$signal: still running after 5 s"
    wait "$pid"
    status=$?
    set -e
    if [[ $status -ne 0 ]]; then
        echo "FAIL: SIG$signal: exit status $status, expected 0"
        fehler=1
    fi
    if [[ -n $(ls -A "$tmp") ]]; then
        echo "FAIL: SIG$signal: left behind: $(ls -A "$tmp")"
        fehler=1
    fi
    rm -rf "$tmp" "$laufzeit"
done
[[ $fehler -eq 0 ]] || exit 1
echo "signals ok"
