# The set-up every benchmark script shares (sourced): the tool of BUILD_DIR, a work folder removed at exit,
# a cache folder of its own so that a build elsewhere cannot interfere, and `fail`.
#   bench_prefix=NAME; source "$here/common.sh" "$@"    before: here=the script's folder
build=$(cd "${1:-$here/../build}" && pwd)
readonly tool=$build/ஞவ

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR=$work/tmp
export LC_ALL=C.UTF-8

fail() { printf '%s: %s\n' "$bench_prefix" "$*" >&2; exit 1; }
[[ -x $tool ]] || fail "no ஞவ in $build (build the project first)"
