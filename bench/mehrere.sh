#!/usr/bin/env bash
# Several servers at once: knuexeln-cli with --hochladen given for each target, on local
# vsftpd (FTP) and sshd (SFTP), a game folder of its own per target. Prints the median wall time
# of each of 8 targets alone, of the 8 together and their ratio to the slowest alone; then 50
# targets in one call, with the peak resident memory of the cli and its helpers together, the
# most helpers and the most connections to the two servers seen at once.
# Needs root: the test account lives in a private mount namespace over a copy of /etc.
# Usage: bench/mehrere.sh [BUILD_DIR] [RUNS]   (default build/benchmarks, 7 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/benchmarks}" && pwd)
runs=${2:-7}
if [ "$(id -u)" != 0 ]; then
    echo "bench/mehrere.sh braucht root (ein eigenes Testkonto in einem Mount-Namensraum)." >&2
    exit 1
fi
if [ -z "${KNUEXELN_BENCH_NAMENSRAUM:-}" ]; then
    exec env KNUEXELN_BENCH_NAMENSRAUM=1 unshare -m --propagation private "$0" "$build" "$runs"
fi
cli=$build/src/knuexeln-cli
tmp=$(mktemp -d)
pids=()
aufraeumen() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap aufraeumen EXIT

benutzer=knuexeln
passwort=wuerfel6
uid=47112
heim=$tmp/heim
mkdir -p "$heim" "$tmp/leer" /run/sshd
chmod 711 "$tmp"
cp -a /etc "$tmp/etc"
hash=$(openssl passwd -6 "$passwort")
echo "$benutzer:x:$uid:$uid::$heim:/bin/sh" >>"$tmp/etc/passwd"
echo "$benutzer:$hash:19000:0:99999:7:::" >>"$tmp/etc/shadow"
echo "$benutzer:x:$uid:" >>"$tmp/etc/group"
mount --bind "$tmp/etc" /etc

freierport() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}
ssh-keygen -q -t ed25519 -N '' -f "$tmp/hostkey"
ftp=$(freierport)
sftp=$(freierport)
cat >"$tmp/vsftpd.conf" <<EOF
listen=YES
listen_address=127.0.0.1
listen_port=$ftp
background=NO
anonymous_enable=NO
local_enable=YES
write_enable=YES
local_umask=022
secure_chroot_dir=$tmp/leer
pasv_address=127.0.0.1
seccomp_sandbox=NO
EOF
/usr/sbin/vsftpd "$tmp/vsftpd.conf" &
pids+=($!)
cat >"$tmp/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $sftp
HostKey $tmp/hostkey
PidFile none
UsePAM no
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication no
PermitRootLogin no
StrictModes no
AllowUsers $benutzer
MaxStartups 100
Subsystem sftp internal-sftp
ForceCommand internal-sftp
EOF
/usr/sbin/sshd -D -e -f "$tmp/sshd_config" 2>"$tmp/sshd.log" &
pids+=($!)
sleep 1

export XDG_DATA_HOME=$tmp/daten KNUEXELN_PASSWORT=$passwort
# The key, trusted once as the user would.
mkdir -p "$heim/g0/addons/eventscripts" "$heim/g0/cfg"
chown -R "$uid:$uid" "$heim"
fp=$("$cli" --hochladen "sftp://$benutzer@127.0.0.1:$sftp/g0" 2>&1 | grep -o 'SHA256:[A-Za-z0-9+/]*' | head -1 || true)
"$cli" --hochladen "sftp://$benutzer@127.0.0.1:$sftp/g0" --vertrauen "$fp" >/dev/null 2>&1

# Target N: odd ones by FTP, even ones by SFTP, folder gN.
ziel() {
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
jetzt() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
lauf() { # TARGET NUMBERS…: the cli with one --hochladen each, its time in ms
    local argumente=() n
    for n in "$@"; do argumente+=(--hochladen "$(ziel "$n")"); done
    local anfang
    anfang=$(jetzt)
    "$cli" "${argumente[@]}" --autoexec >"$tmp/aus" 2>&1 || {
        cat "$tmp/aus" >&2
        exit 1
    }
    echo $((($(jetzt) - anfang) / 1000000))
}

printf 'Ziel allein (Median von %s Läufen):\n' "$runs"
langsamste=0
for n in $(seq 8); do
    zeiten=()
    for _ in $(seq "$runs"); do
        spielordner 8
        zeiten+=("$(lauf "$n")")
    done
    m=$(printf '%s\n' "${zeiten[@]}" | median)
    printf '  %-45s %6s ms\n' "$(ziel "$n")" "$m"
    [ "$m" -gt "$langsamste" ] && langsamste=$m
done
zeiten=()
for _ in $(seq "$runs"); do
    spielordner 8
    zeiten+=("$(lauf $(seq 8))")
    for n in $(seq 8); do
        grep -q 'es_load knuexeln' "$heim/g$n/cfg/autoexec.cfg"
        test -s "$heim/g$n/addons/eventscripts/knuexeln/es_knuexeln.txt"
    done
done
zusammen=$(printf '%s\n' "${zeiten[@]}" | median)
printf '8 Ziele zugleich: %s ms (Läufe: %s), das langsamste allein %s ms: Verhältnis %s (Ziel ≤ 1.5)\n' \
    "$zusammen" "${zeiten[*]}" "$langsamste" \
    "$(awk -v a="$zusammen" -v b="$langsamste" 'BEGIN {printf "%.2f", a / b}')"

# 50 targets, watched every 20 ms: the cli's and its helpers' memory, the helpers, the
# connections to the two servers.
spielordner 50
argumente=()
for n in $(seq 50); do argumente+=(--hochladen "$(ziel "$n")"); done
anfang=$(jetzt)
"$cli" "${argumente[@]}" --autoexec >"$tmp/aus50" 2>&1 &
cli_pid=$!
spitze_kb=0 spitze_helfer=0 spitze_verbindungen=0
while kill -0 "$cli_pid" 2>/dev/null; do
    kinder=$(pgrep -P "$cli_pid" -x knuexeln-upload || true)
    kb=0
    for p in $cli_pid $kinder; do
        r=$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0)
        kb=$((kb + ${r:-0}))
    done
    helfer=$(echo "$kinder" | grep -c . || true)
    verbindungen=$(ss -Htn state established "( dport = :$ftp or dport = :$sftp )" | wc -l)
    [ "$kb" -gt "$spitze_kb" ] && spitze_kb=$kb
    [ "$helfer" -gt "$spitze_helfer" ] && spitze_helfer=$helfer
    [ "$verbindungen" -gt "$spitze_verbindungen" ] && spitze_verbindungen=$verbindungen
    sleep 0.02
done
status=0
wait "$cli_pid" || status=$?
dauer=$((($(jetzt) - anfang) / 1000000))
gut=$(grep -c ': ✔' "$tmp/aus50" || true)
printf '50 Ziele: %s ms, Rückgabewert %s, %s mit ✔; höchstens %s Helfer und %s Verbindungen zugleich, Speicher (cli und Helfer) höchstens %s kB\n' \
    "$dauer" "$status" "$gut" "$spitze_helfer" "$spitze_verbindungen" "$spitze_kb"
