#!/usr/bin/env bash
# Several servers at once: knuexeln-cli with --hochladen given for each target, on local
# vsftpd (FTP) and sshd (SFTP), a game folder of its own per target, odd targets by FTP, even ones
# by SFTP. Each round measures, one after the other: each of 8 targets alone (median of 3), the 8
# together, and 50 targets in one call, watched about every 50 ms for the peak resident memory of
# the cli and its helpers together, the most helpers, the most control or SSH connections to the
# two servers and the most TCP connections of the helpers (data connections included). It prints
# one line per round with the machine's load and both times as ratios to the slowest target alone
# of that round, since absolute times on a shared machine drift, then the ratios' medians.
# Needs root: the test account lives in a private mount namespace over a copy of /etc.
# Usage: bench/mehrere.sh [BUILD_DIR] [ROUNDS]   (default build/benchmarks, 10 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/benchmarks}" && pwd)
runden=${2:-10}
cli=$build/src/knuexeln-cli
uid=47112
# shellcheck source=bench/dateiserver.sh
source "$root/bench/dateiserver.sh"

ftp=$(freierport)
sftp=$(freierport)
vsftpd ftp "$ftp"
sshd "$sftp"
sleep 1

mkdir -p "$heim/g0/addons/eventscripts" "$heim/g0/cfg"
chown -R "$uid:$uid" "$heim"
vertrauen "sftp://$benutzer@127.0.0.1:$sftp/g0"

ziel() { # N
    if [ $(($1 % 2)) = 1 ]; then
        echo "ftp://$benutzer@127.0.0.1:$ftp/g$1"
    else
        echo "sftp://$benutzer@127.0.0.1:$sftp/g$1"
    fi
}
spielordner() { # COUNT
    local n
    rm -rf "$heim"/g*
    for n in $(seq "$1"); do
        mkdir -p "$heim/g$n/addons/eventscripts" "$heim/g$n/cfg"
        printf 'exec server.cfg\n' >"$heim/g$n/cfg/autoexec.cfg"
    done
    chown -R "$uid:$uid" "$heim"
}
angekommen() { # COUNT: every folder has the script and its load line
    local n
    for n in $(seq "$1"); do
        grep -q 'es_load knuexeln' "$heim/g$n/cfg/autoexec.cfg"
        test -s "$heim/g$n/addons/eventscripts/knuexeln/es_knuexeln.txt"
    done
}
argumente() { # TARGET NUMBERS…: one --hochladen each, one to a line
    local n
    for n in "$@"; do printf -- '--hochladen\n%s\n' "$(ziel "$n")"; done
}
lauf() { # TARGET NUMBERS…: the cli's time in ms
    local anfang a
    mapfile -t a < <(argumente "$@")
    anfang=$(jetzt)
    "$cli" "${a[@]}" --autoexec >"$tmp/aus" 2>&1 || {
        cat "$tmp/aus" >&2
        exit 1
    }
    echo $((($(jetzt) - anfang) / 1000000))
}
beobachtet() { # COUNT: "MS KB HELPERS CONNECTIONS ALL_CONNECTIONS", the targets 1 to COUNT at once
    local anfang a cli_pid kinder kb r p helfer verbindungen alle
    local spitze_kb=0 spitze_helfer=0 spitze_verbindungen=0 spitze_alle=0
    mapfile -t a < <(argumente $(seq "$1"))
    anfang=$(jetzt)
    "$cli" "${a[@]}" --autoexec >"$tmp/aus" 2>&1 &
    cli_pid=$!
    while kill -0 "$cli_pid" 2>/dev/null; do
        kinder=$(pgrep -P "$cli_pid" -x knuexeln-upload || true)
        kb=0
        for p in $cli_pid $kinder; do
            r=$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0)
            kb=$((kb + ${r:-0}))
        done
        helfer=$(echo "$kinder" | grep -c . || true)
        # The helpers' end of each connection, the peer's port in the fourth column.
        read -r verbindungen alle < <(ss -Htnp state established |
            awk -v ftp="$ftp" -v sftp="$sftp" '/"knuexeln-upload"/ {
                alle++
                n = split($4, p, ":")
                if (p[n] == ftp || p[n] == sftp) steuer++
            }
            END { print steuer + 0, alle + 0 }')
        [ "$kb" -gt "$spitze_kb" ] && spitze_kb=$kb
        [ "$helfer" -gt "$spitze_helfer" ] && spitze_helfer=$helfer
        [ "$verbindungen" -gt "$spitze_verbindungen" ] && spitze_verbindungen=$verbindungen
        [ "$alle" -gt "$spitze_alle" ] && spitze_alle=$alle
        sleep 0.02
    done
    wait "$cli_pid" || {
        cat "$tmp/aus" >&2
        exit 1
    }
    echo "$((($(jetzt) - anfang) / 1000000))" \
        "$spitze_kb $spitze_helfer $spitze_verbindungen $spitze_alle"
}
verhaeltnis() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

printf '%-5s %-5s %-22s %-15s %-15s %s\n' Runde Last 'langsamstes allein' '8 zugleich' \
    '50 zugleich' '50: Helfer, Verbindungen (Steuerung/alle), Speicher'
acht=() fuenfzig=()
for runde in $(seq "$runden"); do
    last=$(cut -d' ' -f1 /proc/loadavg)
    langsamste=0 welches=0
    for n in $(seq 8); do
        zeiten=()
        for _ in 1 2 3; do
            spielordner 8
            zeiten+=("$(lauf "$n")")
        done
        m=$(printf '%s\n' "${zeiten[@]}" | median)
        if [ "$m" -gt "$langsamste" ]; then langsamste=$m welches=$n; fi
    done
    art=$(ziel "$welches")
    spielordner 8
    zusammen=$(lauf $(seq 8))
    angekommen 8
    spielordner 50
    gesehen=$(beobachtet 50)
    read -r dauer kb helfer verbindungen alle <<<"$gesehen"
    angekommen 50
    acht+=("$(verhaeltnis "$zusammen" "$langsamste")")
    fuenfzig+=("$(verhaeltnis "$dauer" "$langsamste")")
    printf '%-5s %-5s %-22s %-15s %-15s %s, %s/%s, %s kB\n' "$runde" "$last" \
        "$langsamste ms (${art%%:*} g$welches)" "$zusammen ms ${acht[-1]}×" \
        "$dauer ms ${fuenfzig[-1]}×" "$helfer" "$verbindungen" "$alle" "$kb"
done
zusammenfassung() { # NAME RATIOS…
    local name=$1
    shift
    printf '%s: Median %s×, höchstens %s× das langsamste allein (Runden: %s)\n' "$name" \
        "$(printf '%s\n' "$@" | median)" "$(printf '%s\n' "$@" | sort -n | tail -1)" "$*"
}
zusammenfassung '8 zugleich (Ziel ≤ 1.5×)' "${acht[@]}"
zusammenfassung '50 zugleich' "${fuenfzig[@]}"
