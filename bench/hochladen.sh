#!/usr/bin/env bash
# The upload with the load line, by knuexeln-cli and by curl doing the same steps (the script up
# with its folders made, autoexec.cfg down, autoexec.cfg up again), on the same local servers:
# vsftpd for FTP and FTPS, OpenSSH's sshd for SFTP. Prints the median wall time of each, and the
# (control) connections per run the server logged, for FTP and FTPS also the commands.
# Needs root: the test account lives in a private mount namespace over a copy of /etc.
# Usage: bench/hochladen.sh [BUILD_DIR] [RUNS]   (default build/benchmarks, 15 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/benchmarks}" && pwd)
runs=${2:-15}
if [ "$(id -u)" != 0 ]; then
    echo "bench/hochladen.sh braucht root (ein eigenes Testkonto in einem Mount-Namensraum)." >&2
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
uid=47111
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
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/key.pem" -out "$tmp/cert.pem" -days 2 \
    -subj /CN=knuexeln-bench 2>/dev/null
ssh-keygen -q -t ed25519 -N '' -f "$tmp/hostkey"

vsftpd() { # NAME PORT [TLS]
    local conf=$tmp/vsftpd-$1.conf
    cat >"$conf" <<EOF
listen=YES
listen_address=127.0.0.1
listen_port=$2
background=NO
anonymous_enable=NO
local_enable=YES
write_enable=YES
local_umask=022
secure_chroot_dir=$tmp/leer
pasv_address=127.0.0.1
seccomp_sandbox=NO
xferlog_enable=YES
log_ftp_protocol=YES
vsftpd_log_file=$tmp/vsftpd-$1.log
EOF
    if [ -n "${3:-}" ]; then
        printf 'ssl_enable=YES\nrsa_cert_file=%s\nrsa_private_key_file=%s\n' \
            "$tmp/cert.pem" "$tmp/key.pem" >>"$conf"
        printf 'force_local_logins_ssl=YES\nforce_local_data_ssl=YES\n' >>"$conf"
    fi
    /usr/sbin/vsftpd "$conf" &
    pids+=($!)
}
ftp=$(freierport)
ftps=$(freierport)
sftp=$(freierport)
vsftpd ftp "$ftp"
vsftpd ftps "$ftps" tls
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
Subsystem sftp internal-sftp
ForceCommand internal-sftp
EOF
/usr/sbin/sshd -D -e -f "$tmp/sshd_config" 2>"$tmp/sshd.log" &
pids+=($!)
sleep 1

skript=$tmp/es_knuexeln.txt
"$cli" >"$skript"
export XDG_DATA_HOME=$tmp/daten KNUEXELN_PASSWORT=$passwort
spielordner() {
    rm -rf "$heim/cstrike"
    mkdir -p "$heim/cstrike/addons/eventscripts" "$heim/cstrike/cfg"
    printf 'exec server.cfg\n' >"$heim/cstrike/cfg/autoexec.cfg"
    chown -R "$uid:$uid" "$heim"
}
jetzt() { date +%s%N; }

mit_cli() { # URL
    "$cli" --hochladen "$1/cstrike" --autoexec >/dev/null 2>&1
}
mit_curl() { # URL OPTIONS…
    local url=$1
    shift
    local cfg=$tmp/autoexec.cfg
    curl -sS "$@" --user "$benutzer:$passwort" --ftp-create-dirs \
        -T "$skript" "$url/cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt" -o /dev/null \
        "$url/cstrike/cfg/autoexec.cfg" -o "$cfg"
    printf 'es_load knuexeln\n' >>"$cfg"
    curl -sS "$@" --user "$benutzer:$passwort" -T "$cfg" "$url/cstrike/cfg/autoexec.cfg"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
zaehlen() { # LOG FROM: connections (and FTP commands) since the mark, per run
    local log=$1 von=$2
    local verbindungen befehle
    if [ "$log" = "$tmp/sshd.log" ]; then
        verbindungen=$(tail -n +"$von" "$log" | grep -c 'Accepted password' || true)
        echo "$((verbindungen / runs)) Verbindungen"
        return
    fi
    verbindungen=$(tail -n +"$von" "$log" | grep -c 'CONNECT: Client' || true)
    befehle=$(tail -n +"$von" "$log" | grep -c 'FTP command:' || true)
    echo "$((verbindungen / runs)) Verbindungen, $((befehle / runs)) Befehle"
}

# The first contact trusts the certificate and the key, as the user would once.
spielordner
"$cli" --hochladen "ftps://$benutzer@127.0.0.1:$ftps/cstrike" >/dev/null 2>&1 || true
fp=$("$cli" --hochladen "ftps://$benutzer@127.0.0.1:$ftps/cstrike" 2>&1 | grep -o 'SHA256:[A-Za-z0-9+/]*' | head -1 || true)
[ -n "$fp" ] && "$cli" --hochladen "ftps://$benutzer@127.0.0.1:$ftps/cstrike" --vertrauen "$fp" >/dev/null 2>&1
fp=$("$cli" --hochladen "sftp://$benutzer@127.0.0.1:$sftp/cstrike" 2>&1 | grep -o 'SHA256:[A-Za-z0-9+/]*' | head -1 || true)
[ -n "$fp" ] && "$cli" --hochladen "sftp://$benutzer@127.0.0.1:$sftp/cstrike" --vertrauen "$fp" >/dev/null 2>&1

printf '%-6s %-8s %10s   %s\n' Art Wer Median Server
for art in ftp ftps sftp; do
    case $art in
    ftp) port=$ftp opts=() log=$tmp/vsftpd-ftp.log ;;
    ftps) port=$ftps opts=(--ssl-reqd -k --tlsv1.2 --tls-max 1.2) log=$tmp/vsftpd-ftps.log ;;
    sftp) port=$sftp opts=(-k) log=$tmp/sshd.log ;;
    esac
    for wer in knuexeln curl; do
        zeiten=()
        von=$(( $( [ -f "$log" ] && wc -l <"$log" || echo 0) + 1 ))
        for _ in $(seq "$runs"); do
            spielordner
            anfang=$(jetzt)
            if [ "$wer" = knuexeln ]; then
                mit_cli "$art://$benutzer@127.0.0.1:$port"
            else
                # curl's ftps:// is implicit TLS; explicit TLS is ftp:// with --ssl-reqd. An
                # SFTP path starts at the root, the home folder is /~.
                mit_curl "${art/ftps/ftp}://127.0.0.1:$port$([ $art = sftp ] && echo /~)" "${opts[@]}"
            fi
            zeiten+=($(( ($(jetzt) - anfang) / 1000000 )))
            grep -q 'es_load knuexeln' "$heim/cstrike/cfg/autoexec.cfg"
            cmp -s "$skript" "$heim/cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt"
        done
        zahl=$(printf '%s\n' "${zeiten[@]}" | median)
        printf '%-6s %-8s %7s ms   %s\n' "$art" "$wer" "$zahl" "$(zaehlen "$log" "$von")"
    done
done
