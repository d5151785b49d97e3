# shellcheck shell=bash
# What bench/hochladen.sh and bench/mehrere.sh share, sourced by both with their own arguments
# still in place and cli and uid set: root, a private mount namespace in which the test account
# lives over a copy of /etc, a temporary folder that goes at the end, and the local servers:
# vsftpd for FTP (and FTPS with a certificate made here), OpenSSH's sshd for SFTP, each on a free
# port of 127.0.0.1.
: "${cli:?}" "${uid:?}"
if [ "$(id -u)" != 0 ]; then
    echo "bench/$(basename "$0") braucht root (ein eigenes Testkonto in einem Mount-Namensraum)." >&2
    exit 1
fi
if [ -z "${KNUEXELN_BENCH_NAMENSRAUM:-}" ]; then
    exec env KNUEXELN_BENCH_NAMENSRAUM=1 unshare -m --propagation private "$0" "$@"
fi
tmp=$(mktemp -d)
pids=()
aufraeumen() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap aufraeumen EXIT

benutzer=knuexeln
passwort=wuerfel6
heim=$tmp/heim
mkdir -p "$heim" "$tmp/leer" /run/sshd
chmod 711 "$tmp"
cp -a /etc "$tmp/etc"
echo "$benutzer:x:$uid:$uid::$heim:/bin/sh" >>"$tmp/etc/passwd"
echo "$benutzer:$(openssl passwd -6 "$passwort"):19000:0:99999:7:::" >>"$tmp/etc/shadow"
echo "$benutzer:x:$uid:" >>"$tmp/etc/group"
mount --bind "$tmp/etc" /etc
export XDG_DATA_HOME=$tmp/daten KNUEXELN_PASSWORT=$passwort

freierport() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}
vsftpd() { # NAME PORT [TLS]: logs each connection and command to $tmp/vsftpd-NAME.log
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
        openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/key.pem" -out "$tmp/cert.pem" \
            -days 2 -subj /CN=knuexeln-bench 2>/dev/null
        printf 'ssl_enable=YES\nrsa_cert_file=%s\nrsa_private_key_file=%s\n' \
            "$tmp/cert.pem" "$tmp/key.pem" >>"$conf"
        printf 'force_local_logins_ssl=YES\nforce_local_data_ssl=YES\n' >>"$conf"
    fi
    /usr/sbin/vsftpd "$conf" &
    pids+=($!)
}
sshd() { # PORT: logs to $tmp/sshd.log
    ssh-keygen -q -t ed25519 -N '' -f "$tmp/hostkey"
    cat >"$tmp/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $1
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
}
# The certificate or key the server at URL shows, trusted once as the user would.
vertrauen() { # URL
    local fp
    fp=$("$cli" --hochladen "$1" 2>&1 | grep -o 'SHA256:[A-Za-z0-9+/]*' | head -1 || true)
    if [ -n "$fp" ]; then
        "$cli" --hochladen "$1" --vertrauen "$fp" >/dev/null 2>&1
    fi
}
jetzt() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
