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
cli=$build/src/knuexeln-cli
uid=47111
# shellcheck source=bench/dateiserver.sh
source "$root/bench/dateiserver.sh"

ftp=$(freierport)
ftps=$(freierport)
sftp=$(freierport)
vsftpd ftp "$ftp"
vsftpd ftps "$ftps" tls
sshd "$sftp"
sleep 1

skript=$tmp/es_knuexeln.txt
"$cli" >"$skript"
spielordner() {
    rm -rf "$heim/cstrike"
    mkdir -p "$heim/cstrike/addons/eventscripts" "$heim/cstrike/cfg"
    printf 'exec server.cfg\n' >"$heim/cstrike/cfg/autoexec.cfg"
    chown -R "$uid:$uid" "$heim"
}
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
vertrauen "ftps://$benutzer@127.0.0.1:$ftps/cstrike"
vertrauen "sftp://$benutzer@127.0.0.1:$sftp/cstrike"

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
