#!/usr/bin/env bash
# Saves killed with SIGKILL at random moments. In a folder without write access the file is written
# in place: after each kill, the next load gives a file that is the old content or the new one,
# never a mix; and the copy of the old content is gone once that is settled. In an ordinary folder
# the file is always the old or the new one, and the next save removes the temporary files the
# killed ones left. The folder without write access needs an ordinary user (nobody), as root
# ignores folder permissions.
# Usage: absturz.sh KNUEXELN_CLI [KILLS]   (KILLS per folder, 100 when not given)
set -euo pipefail
kills=${2:-100}
source "$(dirname "$0")/gemeinsam.sh"
als_root_mit_nobody "to run as nobody"
chmod 755 "$dir"
# nobody runs a copy of the cli: the build folder may lie where only root may enter.
cp "$1" "$dir/knuexeln-cli"
cli=$dir/knuexeln-cli
home=$dir/home
mkdir "$home"
chown nobody "$home"
als_nobody() {
    runuser -u nobody -- env HOME="$home" XDG_STATE_HOME="$home" "$@"
}
# Two backups whose scripts differ from their first block on, the new one shorter.
printf '[Aktionen]%s\r\n' "$(printf '015%.0s' $(seq 20000))" >"$dir/alt.wbu"
printf '[Aktionen]%s\r\n' "$(printf '001%.0s' $(seq 15000))" >"$dir/neu.wbu"
chmod 644 "$dir"/*.wbu
"$cli" "$dir/alt.wbu" >"$dir/alt.txt"
"$cli" "$dir/neu.wbu" >"$dir/neu.txt"
# dauer DIR [BACKUP]: how long a whole save into DIR takes here, in microseconds; the kills fall
# within it.
dauer() {
    local start ende
    start=$(date +%s%N)
    als_nobody "$cli" -o "$1" "${2:-$dir/neu.wbu}"
    ende=$(date +%s%N)
    dauer=$(((ende - start) / 1000 + 1))
    ((dauer < 1000000)) || dauer=999999
}

# zustand FILE: old, new or mixed.
zustand() {
    if cmp -s "$1" "$dir/alt.txt"; then
        echo alt
    elif cmp -s "$1" "$dir/neu.txt"; then
        echo neu
    else
        echo gemischt
    fi
}
# zufallszeit: a moment within a save, as seconds for sleep.
zufallszeit() {
    printf '0.%06d' $(((RANDOM * 32768 + RANDOM) % dauer))
}

# In place: the folder is root's, the file nobody's. an_ort VON NACH WIE: kills while the script
# of VON is overwritten with the one of NACH.
ort=$dir/ort
mkdir "$ort"
chmod 755 "$ort"
an_ort() {
    local von=$1 nach=$2 wie=$3 gemischt=0 verloren=0 rest i
    cp "$dir/$von.txt" "$ort/es_knuexeln.txt"
    chown nobody "$ort/es_knuexeln.txt"
    dauer "$ort" "$dir/$nach.wbu"
    for ((i = 0; i < kills; i++)); do
        cp "$dir/$von.txt" "$ort/es_knuexeln.txt"
        chown nobody "$ort/es_knuexeln.txt"
        # runuser forks: the kill must reach the cli itself, not runuser.
        runuser -u nobody -- env HOME="$home" XDG_STATE_HOME="$home" bash -c '
            "$1" -o "$2" "$3" 2>/dev/null & pid=$!
            sleep "$4"; kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null; true' \
            _ "$cli" "$ort" "$dir/$nach.wbu" "$(zufallszeit)"
        [[ $(zustand "$ort/es_knuexeln.txt") == gemischt ]] && gemischt=$((gemischt + 1))
        # The next load settles it, even one that then refuses the file as no backup.
        als_nobody "$cli" --pruefen "$ort/es_knuexeln.txt" >/dev/null 2>&1 || true
        if [[ $(zustand "$ort/es_knuexeln.txt") == gemischt ]]; then
            verloren=$((verloren + 1))
            cp "$ort/es_knuexeln.txt" "$dir/beschaedigt-$wie.txt"
        fi
        rest=$(find "$home" -type f | wc -l)
        [[ $rest -eq 0 ]] || falsch "in place, $wie, kill $i: $rest copies left: $(find "$home" -type f)"
        find "$home" -type f -delete
    done
    echo "in place, $wie: $kills kills, $gemischt left a mix, $verloren still mixed after the next load"
    [[ $verloren -eq 0 ]] || falsch "in place, $wie: $verloren of $kills files neither old nor new"
}
an_ort alt neu shorter
# More options make a longer script, the common case.
an_ort neu alt longer

# An ordinary folder, nobody's own.
frei=$dir/frei
mkdir "$frei"
chown nobody "$frei"
dauer "$frei"
kaputt=0
liegen=0
for ((i = 0; i < kills; i++)); do
    cp "$dir/alt.txt" "$frei/es_knuexeln.txt"
    chown nobody "$frei/es_knuexeln.txt"
    runuser -u nobody -- bash -c '
        "$1" -o "$2" "$3" 2>/dev/null & pid=$!
        sleep "$4"; kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null; true' \
        _ "$cli" "$frei" "$dir/neu.wbu" "$(zufallszeit)"
    [[ $(zustand "$frei/es_knuexeln.txt") == gemischt ]] && kaputt=$((kaputt + 1))
    # What this kill left; the next save removes it.
    liegen=$((liegen + $(find "$frei" -type f -name '.*' | wc -l)))
done
als_nobody "$cli" -o "$frei" "$dir/neu.wbu" || falsch "ordinary folder: the save after the kills failed"
danach=$(find "$frei" -type f -name '.*' | wc -l)
echo "ordinary folder: $kills kills, $kaputt damaged, a temporary file left after $liegen of them," \
    "$danach after the next save"
[[ $kaputt -eq 0 ]] || falsch "ordinary folder: $kaputt of $kills files neither old nor new"
[[ $danach -eq 0 ]] || falsch "ordinary folder: $danach temporary files not removed"
[[ $(zustand "$frei/es_knuexeln.txt") == neu ]] || falsch "ordinary folder: not saved at the end"

[[ $fehler -eq 0 ]] || exit 1
echo "crashes ok"
