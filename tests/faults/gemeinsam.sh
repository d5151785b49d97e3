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
