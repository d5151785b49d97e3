#!/usr/bin/env bash
# Builds the libraries the Windows build links, from Debian's own source packages, with mingw-w64:
# Qt (qtbase), OpenSSL, libssh2 and curl (SFTP through libssh2), both on OpenSSL. curl takes
# OpenSSL, not Schannel, because the upload checks the certificate itself during the handshake,
# before the password is sent, and only the OpenSSL backend lets it. Debian's mirror serves no
# sources of qtkeychain, so the Windows keyring talks to the Credential Manager itself. They land
# in ~/.cache/knuexeln-maker/mingw-VERSIONS (XDG_CACHE_HOME is honoured), named by the Debian
# versions and the recipe below, so a second run builds nothing.
# The sources come through apt-get with a sources list and state folder of its own; the machine's
# apt configuration stays untouched. Prints the prefix as its last line.
# Usage: scripts/windows-abhaengigkeiten.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The exact Debian versions; when the mirror no longer serves one, raise it here.
qtbase_version=6.4.2+dfsg-10
libssh2_version=1.10.0-3+deb12u1
curl_version=7.88.1-10+deb12u15
openssl_version=3.0.20-1~deb12u2
# Raised whenever the build options or patches below change, so an old cache is not taken for
# the new one.
rezept=3

cache="${XDG_CACHE_HOME:-$HOME/.cache}/knuexeln-maker"
name="mingw-qtbase-${qtbase_version}_libssh2-${libssh2_version}_curl-${curl_version}"
name+="_openssl-${openssl_version}_r${rezept}"
prefix="$cache/$name"
if [[ -f $prefix/fertig ]]; then
    echo "$prefix"
    exit 0
fi

jobs=${KNUEXELN_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
arbeit="$cache/arbeit-$name"
apt_eigen="$cache/apt"
mkdir -p "$arbeit" "$prefix" "$apt_eigen/lists/partial" "$apt_eigen/cache/archives/partial"
log="$arbeit/log"
: >"$log"

schluessel=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_eigen/sources.list" <<EOF
deb-src [signed-by=$schluessel] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$schluessel] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$schluessel] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_optionen=(
    -o "Dir::Etc::SourceList=$apt_eigen/sources.list"
    -o "Dir::Etc::SourceParts=$apt_eigen/keine-weiteren"
    -o "Dir::State::Lists=$apt_eigen/lists"
    -o "Dir::Cache=$apt_eigen/cache"
    -o "APT::Sandbox::User=root"
)

schritt() {
    echo "== $*" | tee -a "$log" >&2
}

# Runs a build step with its output in the log; on failure shows the log's end.
protokolliert() {
    if ! "$@" >>"$log" 2>&1; then
        echo "Fehlgeschlagen: $*" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
}

# apt checks every file against the signed index; a mirror may still lack the .dsc (the security
# mirror does for libssh2), then the Debian tarball's patch series is applied by hand.
quellen() {
    local paket=$1 version=$2 ordner=$3
    [[ -d $arbeit/$ordner ]] && return 0
    schritt "Quellen: $paket $version"
    local laden="$arbeit/laden-$paket" ziel="$arbeit/$ordner"
    mkdir -p "$laden"
    (cd "$laden" && apt-get "${apt_optionen[@]}" source --download-only "$paket=$version" \
        >>"$log" 2>&1) || true
    local orig=("$laden/${paket}_${version%-*}".orig.tar.??) debian="$laden/${paket}_$version.debian.tar.xz"
    if [[ ! -f ${orig[0]} || ! -f $debian ]]; then
        echo "Die Quellen von $paket $version fehlen; siehe $log" >&2
        exit 1
    fi
    if [[ -f $laden/${paket}_$version.dsc ]]; then
        protokolliert dpkg-source -x "$laden/${paket}_$version.dsc" "$ziel"
    else
        mkdir -p "$ziel"
        tar -xf "${orig[0]}" --strip-components=1 -C "$ziel"
        tar -xf "$debian" -C "$ziel"
        local patch
        if [[ -f $ziel/debian/patches/series ]]; then
            while read -r patch _; do
                [[ -z $patch || $patch == \#* ]] && continue
                (cd "$ziel" && protokolliert patch -p1 -i "debian/patches/$patch")
            done <"$ziel/debian/patches/series"
        fi
    fi
    rm -rf "$laden"
}

toolchain=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake"
    -DKNUEXELN_MINGW_PREFIX="$prefix"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix"
)

bauen() {
    local teil=$1 quelle=$2
    shift 2
    [[ -f $arbeit/$teil.fertig ]] && return 0
    schritt "Bauen: $teil"
    rm -rf "$arbeit/bau-$teil"
    protokolliert cmake -S "$arbeit/$quelle" -B "$arbeit/bau-$teil" "${toolchain[@]}" "$@"
    protokolliert cmake --build "$arbeit/bau-$teil" -j"$jobs"
    protokolliert cmake --install "$arbeit/bau-$teil"
    touch "$arbeit/$teil.fertig"
}

schritt "Paketlisten (eigene, unter $apt_eigen)"
protokolliert apt-get "${apt_optionen[@]}" update
quellen libssh2 "$libssh2_version" libssh2-src
quellen curl "$curl_version" curl-src
quellen openssl "$openssl_version" openssl-src
quellen qt6-base "$qtbase_version" qtbase-src

# curl 7.88 connects a socket again that the open-socket callback has connected and the
# socket-option callback has reported so; Linux lets that second connect pass, Windows refuses it
# (WSAEISCONN), and every upload failed as "lehnt die Verbindung ab". The patch skips that connect.
if [[ ! -f $arbeit/curl-src/.knuexeln-gepatcht ]]; then
    (cd "$arbeit/curl-src" &&
        protokolliert patch -p1 -i "$root/cmake/windows/curl-schon-verbunden.patch")
    touch "$arbeit/curl-src/.knuexeln-gepatcht"
fi

# OpenSSL compiles its configuration and module folders in; for mingw they would be /usr/local,
# which on Windows any user may create (C:\usr\local). They go under "C:/Program Files", which only
# an administrator can write, and the built files move into the prefix.
if [[ ! -f $arbeit/openssl.fertig ]]; then
    schritt "Bauen: openssl"
    rm -rf "$arbeit/openssl-ablage"
    (cd "$arbeit/openssl-src" &&
        protokolliert env CC=gcc-posix ./Configure mingw64 shared no-tests \
            --cross-compile-prefix=x86_64-w64-mingw32- --prefix="C:/Program Files/OpenSSL" \
            --openssldir="C:/Program Files/Common Files/SSL" --libdir=lib &&
        protokolliert make -j"$jobs" build_sw &&
        protokolliert make install_sw DESTDIR="$arbeit/openssl-ablage/")
    cp -a "$arbeit/openssl-ablage/C:/Program Files/OpenSSL/." "$prefix/"
    touch "$arbeit/openssl.fertig"
fi

# libssh2 on OpenSSL, as Debian builds it: its Windows CNG backend knows neither Ed25519 nor
# ECDSA host keys nor RSA with SHA-2, so it reaches no current OpenSSH server.
bauen libssh2 libssh2-src \
    -DCRYPTO_BACKEND=OpenSSL -DOPENSSL_ROOT_DIR="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_ZLIB_COMPRESSION=OFF

# Without the import library's odd name curl quietly builds without SFTP.
bauen curl curl-src \
    -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF -DBUILD_CURL_EXE=ON \
    -DCURL_USE_SCHANNEL=OFF -DCURL_USE_OPENSSL=ON -DOPENSSL_ROOT_DIR="$prefix" -DCURL_USE_LIBSSH2=ON \
    -DLIBSSH2_LIBRARY="$prefix/lib/liblibssh2.dll.a" -DLIBSSH2_INCLUDE_DIR="$prefix/include" \
    -DCURL_ZLIB=OFF -DUSE_LIBIDN2=OFF -DCURL_USE_LIBPSL=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
    -DUSE_NGHTTP2=OFF -DENABLE_MANUAL=OFF

# Debian's repacked qtbase lacks the tablet header, and the Windows platform plugin needs OpenGL
# (dynamic). Qt's bundled third-party libraries keep the DLLs to ship few.
bauen qtbase qtbase-src \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_openssl=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF

touch "$prefix/fertig"
rm -rf "$arbeit"
echo "$prefix"
