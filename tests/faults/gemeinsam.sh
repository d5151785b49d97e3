# Sourced by the fault tests: a temporary folder $dir, removed at the end; falsch MESSAGE marks the
# test failed (in $fehler) and goes on; cli ARGS... runs $cli.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fehler=0
falsch() {
    echo "FAIL: $*"
    fehler=1
}
# cli ARGS...: runs the cli, at most 10 s, its messages in $dir/err, its status in $status.
cli() {
    set +e
    timeout 10 "$cli" "$@" >/dev/null 2>"$dir/err"
    status=$?
    set -e
}
# als_root_mit_nobody WHY: passes the test over unless it runs as root and the user nobody exists.
als_root_mit_nobody() {
    # runuser lies in sbin, which a bare PATH may lack.
    PATH=$PATH:/usr/sbin:/sbin
    if [[ $(id -u) -ne 0 ]]; then
        echo "skipped: needs root, $1"
        exit 77
    fi
    if ! id nobody >/dev/null 2>&1; then
        echo "skipped: there is no user nobody"
        exit 77
    fi
}
