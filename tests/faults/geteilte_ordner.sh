#!/usr/bin/env bash
# Saves as root into a folder that everybody may write to, sticky as /tmp is (the user nobody
# plants files there): a link planted at the name or anywhere on the path is not followed, nor one
# swapped in while the save walks the path; a file planted at the name is not replaced, and
# root's own files there are saved as anywhere. An existing file keeps its ACL and extended
# attributes.
# Usage: geteilte_ordner.sh KNUEXELN_CLI
set -euo pipefail
cli=$1
source "$(dirname "$0")/gemeinsam.sh"
als_root_mit_nobody "to own files as another user"
chmod 755 "$dir"
geteilt=$dir/geteilt
mkdir "$geteilt"
chmod 1777 "$geteilt"
# Root's own folder, which nobody may enter.
geheim=$dir/geheim
mkdir "$geheim"
chmod 700 "$geheim"
printf 'geheim' >"$geheim/es_knuexeln.txt"

# A link that nobody planted at the name, to root's file.
runuser -u nobody -- ln -s "$geheim/es_knuexeln.txt" "$geteilt/es_knuexeln.txt"
cli -o "$geteilt"
[[ $status -eq 1 ]] || falsch "planted link: exit status $status, expected 1"
grep -q "symbolischer Verweis" "$dir/err" || falsch "planted link: message: $(cat "$dir/err")"
[[ $(cat "$geheim/es_knuexeln.txt") == geheim ]] || falsch "planted link: its target was written"
[[ -L $geteilt/es_knuexeln.txt ]] || falsch "planted link: the link is gone"
rm "$geteilt/es_knuexeln.txt"

# A file that nobody planted at the name, for everybody to write.
runuser -u nobody -- bash -c "umask 0; printf fremd >'$geteilt/es_knuexeln.txt'"
cli -o "$geteilt"
[[ $status -eq 1 ]] || falsch "planted file: exit status $status, expected 1"
grep -q "einem anderen Benutzer" "$dir/err" || falsch "planted file: message: $(cat "$dir/err")"
[[ $(cat "$geteilt/es_knuexeln.txt") == fremd ]] || falsch "planted file: replaced"
rm "$geteilt/es_knuexeln.txt"

# Root's own file there is saved; so is a file of the folder's owner.
printf 'alt' >"$geteilt/es_knuexeln.txt"
cli -o "$geteilt"
[[ $status -eq 0 ]] || falsch "own file: exit status $status: $(cat "$dir/err")"
[[ $(cat "$geteilt/es_knuexeln.txt") != alt ]] || falsch "own file: not written"
rm "$geteilt/es_knuexeln.txt"
seins=$dir/seins
mkdir "$seins"
chown nobody "$seins"
chmod 1777 "$seins"
runuser -u nobody -- bash -c "printf alt >'$seins/es_knuexeln.txt'"
cli -o "$seins"
[[ $status -eq 0 ]] || falsch "the folder owner's file: exit status $status: $(cat "$dir/err")"
[[ $(stat -c %U "$seins/es_knuexeln.txt") == nobody ]] || falsch "the folder owner's file: owner lost"

# A folder that nobody planted as a link on the way, to root's folder.
runuser -u nobody -- ln -s "$geheim" "$geteilt/ordner"
cli -o "$geteilt/ordner"
[[ $status -eq 1 ]] || falsch "planted folder link: exit status $status, expected 1"
grep -q "$geteilt/ordner" "$dir/err" || falsch "planted folder link: message: $(cat "$dir/err")"
[[ $(cat "$geheim/es_knuexeln.txt") == geheim ]] || falsch "planted folder link: root's file written"
cli --write-backup "$geteilt/ordner/../geheim/k.wbu"
[[ $status -eq 1 && ! -e $geheim/k.wbu ]] || falsch "planted folder link and ..: status $status"
rm "$geteilt/ordner"
# Root's own link on the way is followed.
ln -s "$geheim" "$geteilt/ordner"
cli -o "$geteilt/ordner"
[[ $status -eq 0 ]] || falsch "own folder link: exit status $status: $(cat "$dir/err")"
[[ $(cat "$geheim/es_knuexeln.txt") != geheim ]] || falsch "own folder link: not written"

# A folder of nobody's on the path, swapped for a link to root's folder after the walk looked at
# it and before it steps in: strace holds the walk in that look (newfstatat, system call 262)
# for a few seconds, and nobody swaps the folder meanwhile. The step must not follow the link.
if command -v strace >/dev/null; then
    printf 'geheim' >"$geheim/es_knuexeln.txt"
    runuser -u nobody -- mkdir "$geteilt/tausch"
    rm -f "$dir/pid"
    (cd "$geteilt" && exec timeout 60 strace -f -qq -o "$dir/strace" -e trace=newfstatat \
        -e inject=newfstatat:delay_exit=3000000:when=1 -P tausch \
        bash -c 'echo $$ >"$1"; exec "$2" -o "$3" 2>"$4"' _ "$dir/pid" "$cli" "$geteilt/tausch" \
        "$dir/err") 2>/dev/null &
    gehalten=0
    for ((i = 0; i < 100 && gehalten < 2; i++)); do
        sleep 0.05
        pid=$(cat "$dir/pid" 2>/dev/null || true)
        if [[ -n $pid ]] && read -r nummer _ <"/proc/$pid/syscall" 2>/dev/null &&
            [[ $nummer == 262 && $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) == t ]]; then
            gehalten=$((gehalten + 1))
        else
            gehalten=0
        fi
    done
    if [[ $gehalten -eq 2 ]]; then
        runuser -u nobody -- bash -c "mv '$geteilt/tausch' '$geteilt/tausch.alt' &&
            ln -s '$geheim' '$geteilt/tausch'"
    fi
    set +e
    wait $!
    status=$?
    set -e
    [[ $gehalten -eq 2 ]] || falsch "swapped folder: the walk was not held in its look"
    grep -m1 DELAYED "$dir/strace" | grep -q 'newfstatat([0-9]*, "tausch",' ||
        falsch "swapped folder: another call was held: $(grep -m1 DELAYED "$dir/strace")"
    [[ $status -eq 1 ]] || falsch "swapped folder: exit status $status, expected 1"
    [[ $(cat "$geheim/es_knuexeln.txt") == geheim ]] || falsch "swapped folder: root's file written"
    rm -rf "$geteilt/tausch" "$geteilt/tausch.alt"
else
    echo "no strace here; the folder swapped during the walk is passed over"
fi

# ACL and extended attributes stay, where the file system has them.
acl=$dir/acl
mkdir "$acl"
printf 'alt' >"$acl/es_knuexeln.txt"
chmod 600 "$acl/es_knuexeln.txt"
if setfacl -m u:nobody:r "$acl/es_knuexeln.txt" 2>/dev/null &&
    setfattr -n user.knuexeln -v merkmal "$acl/es_knuexeln.txt" 2>/dev/null; then
    vorher=$(getfacl -cp "$acl/es_knuexeln.txt")
    cli -o "$acl"
    [[ $status -eq 0 ]] || falsch "ACL: exit status $status: $(cat "$dir/err")"
    [[ $(getfacl -cp "$acl/es_knuexeln.txt") == "$vorher" ]] ||
        falsch "ACL: now $(getfacl -cp "$acl/es_knuexeln.txt")"
    [[ $(getfattr --absolute-names --only-values -n user.knuexeln "$acl/es_knuexeln.txt") == merkmal ]] ||
        falsch "extended attribute lost"
    runuser -u nobody -- cat "$acl/es_knuexeln.txt" >/dev/null || falsch "ACL: nobody cannot read"
else
    echo "no ACLs or extended attributes on this file system; that part is passed over"
fi

[[ $fehler -eq 0 ]] || exit 1
echo "shared folders ok"
