#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what lands where.
# Usage: check.sh BUILD_DIR SOURCE_DIR [FEEDBACK_MODULE]
# FEEDBACK_MODULE, the browser module's path below the prefix, is given when the build has it.
set -euo pipefail
build=$1
source=$2
module=${3:-}
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
actual=$(cd "$dest" && find . -type f | sort)
expected=$(
    cat "$source/tests/install/files.txt"
    if [[ -n $module ]]; then
        echo "./usr/$module"
        echo "./usr/share/doc/knuexeln-maker-feedback/changelog.Debian.gz"
        echo "./usr/share/doc/knuexeln-maker-feedback/copyright"
        echo "./usr/share/lintian/overrides/knuexeln-maker-feedback"
    fi
)
expected=$(sort <<<"$expected")
if [[ $actual != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
desktop-file-validate "$dest/usr/share/applications/org.example.KnuexelnMaker.desktop"
# The backups' type as the desktop reads it: *.wbu in any case, the type the launcher opens.
if command -v update-mime-database >/dev/null; then
    XDG_DATA_DIRS=$dest/usr/share update-mime-database "$dest/usr/share/mime" 2>"$dest/mime.err"
    [[ ! -s $dest/mime.err ]] || { cat "$dest/mime.err"; exit 1; }
    typ=$(grep -F ':*.wbu' "$dest/usr/share/mime/globs2" | cut -d: -f2)
    [[ $typ == application/x-knuexeln-backup ]] || { echo "*.wbu: type '$typ'"; exit 1; }
    grep -qx "MimeType=$typ;" "$dest/usr/share/applications/org.example.KnuexelnMaker.desktop" ||
        { echo "the launcher does not open $typ"; exit 1; }
    grep -q '%f' "$dest/usr/share/applications/org.example.KnuexelnMaker.desktop" ||
        { echo "the launcher passes no file"; exit 1; }
fi
appstreamcli validate --no-net "$dest/usr/share/metainfo/org.example.KnuexelnMaker.metainfo.xml"
# Compressed as Debian's are: no file name and no time stamp in the header, so builds repeat.
for page in "$dest"/usr/share/man/man1/*.1.gz "$dest"/usr/share/doc/*/changelog.Debian.gz; do
    [[ $(od -An -tx1 -j3 -N5 "$page" | tr -d ' ') == 0000000000 ]] ||
        { echo "$page: name or time stamp in the gzip header"; exit 1; }
done
# The man pages render without a warning, also where no UTF-8 locale is set.
if command -v man >/dev/null; then
    for page in "$dest"/usr/share/man/man1/*.1.gz; do
        for schema in C C.UTF-8; do
            warnungen=$(env -i PATH=/usr/bin:/bin LC_ALL=$schema MANWIDTH=80 \
                man --warnings -l "$page" 2>&1 >/dev/null)
            [[ -z $warnungen ]] || { echo "$page in $schema: $warnungen"; exit 1; }
        done
    done
fi
# An installed program finds its companions by the install layout alone: no build path in its
# code or data (the debug information, which the package strips, may name the sources). The path
# is looked for in bytes and as Qt's UTF-16 literals. A sanitizer build keeps the source locations
# of its checks, and the headers (through the include roots) and moc's sources lie in the build
# tree: names of C++ files are no places the program looks in.
bauordner=$(cd "$build" && pwd -P)
while IFS= read -r -d '' datei; do
    [[ $(head -c4 "$datei" | od -An -c | tr -d ' ') == 177ELF ]] || continue
    objcopy --strip-debug "$datei" "$dest/ohne-debug"
    if { strings -a "$dest/ohne-debug"; strings -a -el "$dest/ohne-debug"; } |
        grep -F "$bauordner" | grep -qvE '\.(h|cpp)$'; then
        echo "${datei#"$dest"}: holds the build path $bauordner"
        exit 1
    fi
done < <(find "$dest/usr" -type f -print0)
rm -f "$dest/ohne-debug"
echo "install layout ok"
