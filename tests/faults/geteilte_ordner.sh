#!/usr/bin/env bash
# Saves as root into a folder that everybody may write to, sticky as /tmp is (the user nobody
# plants files there): a link planted at the name or anywhere on the path is not followed, a file
# planted at the name is not replaced, and root's own files there are saved as anywhere. An
# existing file keeps its ACL and extended attributes.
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
