#!/usr/bin/env bash
# The order of a save's calls, as strace sees them: the new file is on the disk (fsync) before
# it takes the old one's name, and the folder after that; in place, the copy of the old content
# is on the disk before the file is written.
# Usage: reihenfolge.sh KNUEXELN_CLI
set -euo pipefail
cli=$1
if ! command -v strace >/dev/null || ! strace -o /dev/null true 2>/dev/null; then
    echo "skipped: strace is missing or may not trace here"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fehler=0
falsch() {
    echo "FAIL: $*"
    fehler=1
}
# spur ARGS...: the cli's calls that matter for the order, fds shown as paths, in $dir/spur.
spur() {
    strace -f -y -o "$dir/spur" -e trace=openat,pwrite64,write,fsync,fdatasync,rename,renameat,renameat2 \
        "$cli" "$@" >/dev/null
}
# zeile PATTERN: the number of the first line of the trace that matches, 0 for none.
zeile() {
    local n
    n=$(grep -n -m1 -E "$1" "$dir/spur" | cut -d: -f1)
    echo "${n:-0}"
}

mkdir "$dir/ordner"
printf 'alt' >"$dir/ordner/es_knuexeln.txt"
spur -o "$dir/ordner"
temp='\.es_knuexeln\.txt\.knuexeln-[0-9a-z]{8}'
sync=$(zeile "fsync\([0-9]+<[^>]*$temp>\) += 0")
umbenannt=$(zeile "rename.*$temp.*es_knuexeln\.txt\"")
ordner=$(zeile "fsync\([0-9]+<$dir/ordner>\) += 0")
[[ $umbenannt -gt 0 ]] || falsch "no rename of the new file: $(cat "$dir/spur")"
[[ $sync -gt 0 && $sync -lt $umbenannt ]] ||
    falsch "the new file is not synced before the rename (fsync line $sync, rename line $umbenannt)"
[[ $ordner -gt $umbenannt ]] || falsch "the folder is not synced after the rename (line $ordner)"

# In place: the copy is synced before the first write into the file.
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1 && command -v runuser >/dev/null; then
    cp "$cli" "$dir/knuexeln-cli"
    mkdir "$dir/home" "$dir/fest"
    chown nobody "$dir/home"
    chmod 755 "$dir" "$dir/fest"
    printf 'alt' >"$dir/fest/es_knuexeln.txt"
    chown nobody "$dir/fest/es_knuexeln.txt"
    runuser -u nobody -- env HOME="$dir/home" strace -f -y -o "$dir/home/spur" \
        -e trace=openat,pwrite64,fsync,rename,renameat,renameat2 \
        "$dir/knuexeln-cli" -o "$dir/fest" >/dev/null
    mv "$dir/home/spur" "$dir/spur"
    kopie=$(zeile "rename.*\"\.[0-9a-f]+-[0-9a-f]+\.alt\.knuexeln-[0-9a-z]{8}\"")
    kopieSync=$(zeile "fsync\([0-9]+<[^>]*knuexeln-maker/\.[0-9a-f]+-[0-9a-f]+\.alt\.knuexeln-")
    schreiben=$(zeile "pwrite64\([0-9]+<$dir/fest/es_knuexeln\.txt>")
    [[ $schreiben -gt 0 ]] || falsch "in place: no write into the file: $(cat "$dir/spur")"
    [[ $kopieSync -gt 0 && $kopieSync -lt $kopie && $kopie -lt $schreiben ]] ||
        falsch "in place: the copy is not on the disk first (sync $kopieSync, rename $kopie, write $schreiben)"
else
    echo "the in-place order needs root and the user nobody; passed over"
fi

[[ $fehler -eq 0 ]] || exit 1
echo "order of the calls ok"
