#!/usr/bin/env bash
# Saves as root into a folder of another account (the user nobody stands in for the game server's
# account): a link planted there is not followed, a device or a FIFO at the target is refused, an
# existing file keeps its mode, owner and group, and a read-only file is refused as it is for
# every other user.
# Usage: fremde_dateien.sh KNUEXELN_CLI
set -euo pipefail
cli=$1
source "$(dirname "$0")/gemeinsam.sh"
als_root_mit_nobody "to own files as another user"
gruppe=$(id -gn nobody)
chmod 755 "$dir"

# The game server's folder and a file of its account elsewhere, the link's target.
spiel=$dir/spiel
mkdir "$spiel"
chown nobody:"$gruppe" "$spiel"
printf 'fremd' >"$dir/opfer"
chown nobody:"$gruppe" "$dir/opfer"

for ziel in "-o $spiel" "--write-backup $spiel/k.wbu"; do
    name=es_knuexeln.txt
    [[ $ziel == --write-backup* ]] && name=k.wbu
    # A link of the folder's account, to an existing file and to none.
    for opfer in "$dir/opfer" "$dir/nichtda"; do
        rm -f "$spiel/$name"
        ln -s "$opfer" "$spiel/$name"
        chown -h nobody:"$gruppe" "$spiel/$name"
        # shellcheck disable=SC2086
        cli $ziel
        [[ $status -eq 1 ]] || falsch "$ziel, link to $opfer: exit status $status, expected 1"
        [[ -L $spiel/$name ]] || falsch "$ziel, link to $opfer: the link is gone"
        grep -q "$name" "$dir/err" && grep -q "$opfer" "$dir/err" ||
            falsch "$ziel, link to $opfer: the message names not link and target: $(cat "$dir/err")"
        [[ $(cat "$dir/opfer") == fremd ]] || falsch "$ziel: the link's target was written"
        [[ ! -e $dir/nichtda ]] || falsch "$ziel: the dangling link's target was made"
        rm -f "$dir/nichtda"
    done
    # A link of the user who saves is followed.
    rm -f "$spiel/$name"
    ln -s "$dir/eigen" "$spiel/$name"
    # shellcheck disable=SC2086
    cli $ziel
    [[ $status -eq 0 ]] || falsch "$ziel, own link: exit status $status: $(cat "$dir/err")"
    [[ -L $spiel/$name && -s $dir/eigen ]] || falsch "$ziel, own link: not written through it"
    rm -f "$spiel/$name" "$dir/eigen"
done

# What looks like a temporary file that a killed save left: the account's own stays, root's own
# is removed by the next save.
runuser -u nobody -- bash -c "printf seins >'$spiel/.es_knuexeln.txt.knuexeln-neu-3f9zq0ab'"
printf 'liegen geblieben' >"$spiel/.es_knuexeln.txt.knuexeln-neu-7hx2kk01"
cli -o "$spiel"
[[ $status -eq 0 ]] || falsch "temporary names: exit status $status: $(cat "$dir/err")"
[[ $(cat "$spiel/.es_knuexeln.txt.knuexeln-neu-3f9zq0ab" 2>/dev/null) == seins ]] ||
    falsch "temporary names: the account's own file was removed"
[[ ! -e $spiel/.es_knuexeln.txt.knuexeln-neu-7hx2kk01 ]] ||
    falsch "temporary names: root's own stale file stays"
rm -f "$spiel"/.es_knuexeln.txt.knuexeln-neu-* "$spiel/es_knuexeln.txt"

# Devices and FIFOs at the target, for the script and for the backup.
mknod "$spiel/es_knuexeln.txt" c 1 7
mkfifo "$spiel/k.wbu"
cli -o "$spiel"
[[ $status -eq 1 ]] || falsch "device: exit status $status, expected 1"
[[ -c $spiel/es_knuexeln.txt ]] || falsch "device: replaced by $(stat -c %F "$spiel/es_knuexeln.txt")"
cli --write-backup "$spiel/k.wbu"
[[ $status -eq 1 ]] || falsch "FIFO: exit status $status, expected 1"
[[ -p $spiel/k.wbu ]] || falsch "FIFO: replaced by $(stat -c %F "$spiel/k.wbu")"
grep -q "keine gewöhnliche Datei" "$dir/err" || falsch "FIFO: message: $(cat "$dir/err")"
rm -f "$spiel/es_knuexeln.txt" "$spiel/k.wbu"

# An existing file keeps mode, owner and group; the set-id bits too.
for modus in 4755 2775 0640; do
    printf 'alt' >"$spiel/es_knuexeln.txt"
    chown nobody:"$gruppe" "$spiel/es_knuexeln.txt"
    chmod "$modus" "$spiel/es_knuexeln.txt"
    cli -o "$spiel"
    [[ $status -eq 0 ]] || falsch "mode $modus: exit status $status: $(cat "$dir/err")"
    [[ $(stat -c %a:%U:%G "$spiel/es_knuexeln.txt") == "${modus#0}:nobody:$gruppe" ]] ||
        falsch "mode $modus: now $(stat -c %a:%U:%G "$spiel/es_knuexeln.txt")"
    [[ $(cat "$spiel/es_knuexeln.txt") != alt ]] || falsch "mode $modus: not written"
done

# A read-only file is refused, with the message nobody gets for it.
printf 'alt' >"$spiel/es_knuexeln.txt"
chown nobody:"$gruppe" "$spiel/es_knuexeln.txt"
chmod 0444 "$spiel/es_knuexeln.txt"
chmod 777 "$spiel"
cli -o "$spiel"
[[ $status -eq 1 ]] || falsch "read-only as root: exit status $status, expected 1"
[[ $(cat "$spiel/es_knuexeln.txt") == alt ]] || falsch "read-only as root: file written"
cp "$dir/err" "$dir/err.root"
set +e
# nobody runs a copy of the cli: the build folder may lie where only root may enter.
cp "$cli" "$dir/knuexeln-cli"
runuser -u nobody -- timeout 10 "$dir/knuexeln-cli" -o "$spiel" >/dev/null 2>"$dir/err"
set -e
if [[ $(cat "$dir/err") != "$(cat "$dir/err.root")" ]]; then
    falsch "read-only: root is told '$(cat "$dir/err.root")', nobody '$(cat "$dir/err")'"
fi

# A link of root's in a folder of root's that only root may write to is followed for nobody
# too, as /home -> /data/home is.
mkdir "$dir/wurzel" "$dir/daten"
chmod 755 "$dir/wurzel"
chown nobody "$dir/daten"
ln -s "$dir/daten" "$dir/wurzel/spiel"
set +e
runuser -u nobody -- timeout 10 "$dir/knuexeln-cli" -o "$dir/wurzel/spiel" >/dev/null 2>"$dir/err"
status=$?
set -e
[[ $status -eq 0 ]] || falsch "root's link, as nobody: exit status $status: $(cat "$dir/err")"
[[ -s $dir/daten/es_knuexeln.txt ]] || falsch "root's link, as nobody: not written through it"

[[ $fehler -eq 0 ]] || exit 1
echo "foreign files ok"
