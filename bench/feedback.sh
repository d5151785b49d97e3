#!/usr/bin/env bash
# The first opening of the feedback window, each in a fresh process on a virtual display with a
# window manager: medians of the milliseconds until the window is made (browser module loaded,
# engine started), until its first paint, and until the browser has loaded its first page, a page
# served on 127.0.0.1 (only a load that succeeded counts). The engine runs with its sandbox, as a
# user has it: as root, where Chromium refuses its sandbox, the runs go as the user nobody, and
# only where that cannot be has root's run the sandbox off, which the result then says.
# Usage: bench/feedback.sh BUILD [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
runs=${2:-9}
if [[ ${3:-} != --innen ]]; then
    exec "$root/scripts/xsitzung.sh" "$0" "$build" "$runs" --innen
fi
PATH=$PATH:/usr/sbin:/sbin
tmp=$(mktemp -d)
chmod 755 "$tmp"
trap 'rm -rf "$tmp"' EXIT
programm=("$build/bench/bench_feedback")
sandbox="with the sandbox"
als=(env)
if [[ $(id -u) -eq 0 ]]; then
    als_nobody() {
        local home=$tmp/nobody
        mkdir -m 700 "$home" "$home/laufzeit"
        [[ -n ${XAUTHORITY:-} ]] && cp "$XAUTHORITY" "$home/Xauthority"
        chown -R nobody "$home"
        als=(runuser -u nobody -- env HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home/laufzeit"
            XAUTHORITY="$home/Xauthority" DISPLAY="$DISPLAY")
    }
    if id nobody >/dev/null 2>&1 && runuser -u nobody -- test -x "${programm[0]}" &&
        als_nobody && "${als[@]}" "${programm[@]}" >/dev/null 2>&1; then
        sandbox="with the sandbox, run as the user nobody"
    else
        als=(env QTWEBENGINE_DISABLE_SANDBOX=1)
        sandbox="as root, so with the sandbox off"
    fi
fi
export TMPDIR=$tmp XDG_RUNTIME_DIR=$tmp/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# On X11 under openbox, as users have it, then offscreen.
for plattform in xcb offscreen; do
    "${als[@]}" QT_QPA_PLATFORM=$plattform "${programm[@]}" >/dev/null 2>&1
    for ((i = 0; i < runs; ++i)); do
        "${als[@]}" QT_QPA_PLATFORM=$plattform "${programm[@]}" 2>/dev/null >>"$tmp/$plattform"
    done
    echo "first opening of the feedback window on $plattform, median of $runs, $sandbox:" \
        "made $(cut -d' ' -f1 "$tmp/$plattform" | median) ms," \
        "shown $(cut -d' ' -f2 "$tmp/$plattform" | median) ms," \
        "local page loaded $(cut -d' ' -f3 "$tmp/$plattform" | median) ms (goal: shown < 1000 ms)," \
        "load average $(cut -d' ' -f1 /proc/loadavg)"
done
