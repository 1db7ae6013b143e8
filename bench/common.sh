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
# The scripts that time with perf's task clock (run_once) call this first.
require_perf() { command -v perf >/dev/null || fail "no perf (Debian package: linux-perf)"; }
[[ -x $tool ]] || fail "no ஞவ in $build (build the project first)"

# The ஞவ of an older build folder to show beside this one (a script's second argument), or nothing without one.
before_tool_in() {
    [[ -n ${1:-} ]] || return 0
    local before
    before=$(cd "$1" && pwd)/ஞவ
    [[ -x $before ]] || fail "no ஞவ in $1"
    echo "$before"
}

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

# "WALL_MS CPU_MS" of one run of the command in the work folder; the CPU time is
# perf's task clock (all threads). A script may define before_each_run (say, to
# empty a cache folder) and it runs first.
run_once() {
    if declare -F before_each_run >/dev/null; then before_each_run; fi
    local start=$EPOCHREALTIME end
    (cd "$work" && perf stat -x, -e task-clock -o "$work/usage" "$@" >"$work/out" 2>"$work/err") ||
        fail "failed: $* ($(head -c 300 "$work/err"))"
    end=$EPOCHREALTIME
    awk -F, -v us="$(( ${end/./} - ${start/./} ))" '/task-clock/ { printf "%.1f %.1f", us / 1000, $1 }' "$work/usage"
}

# "WALL/CPU" medians in milliseconds of COUNT runs.
median_of() {
    local count=$1
    shift
    local -a walls=() cpus=()
    local i usage
    for ((i = 0; i < count; i++)); do
        usage=$(run_once "$@")
        walls+=("${usage% *}")
        cpus+=("${usage#* }")
    done
    local middle=$(( (count + 1) / 2 ))
    echo "$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "${middle}p")/$(printf '%s\n' "${cpus[@]}" | sort -n | sed -n "${middle}p")"
}
