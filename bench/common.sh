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

# The peers every comparison runs beside ஞவ.
readonly python=/usr/bin/python3
readonly programs=$here/programs
c_compiler=$(command -v clang || command -v clang-14) || fail "no clang"

# Generated programs: N lines of a rotation of a
# print, an assignment that reads the variable, and a two-line if statement.
write_lines() {
    awk -v n="$1" 'BEGIN {
        print "x = 0"
        for (i = 1; i < n;) {
            print "x = x கூட்டு 1"; i++
            if (i + 2 > n) continue
            print "எனில் x பெரிது 5:"; print "    அச்சிடு x"; i += 2
            if (i < n) { print "அச்சிடு 1"; i++ }
        }
    }'
}

# A list literal of N numbers on one line, then LAST (a format of the last index).
write_list() {
    awk -v n="$1" -v last="$2" 'BEGIN {
        printf "l = ["
        for (i = 0; i < n; i++) printf (i ? ", %d" : "%d"), i
        print "]"
        printf last "\n", n - 1
    }'
}
