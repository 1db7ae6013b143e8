#!/usr/bin/env bash
# The cost of calls (not a test): fib and a method called in a loop, built natively, against C -O2, in one run.
#
#   bench/calls.sh [BUILD_DIR] [BEFORE_BUILD_DIR]
#
# BUILD_DIR holds ஞவ (default: build/); BEFORE_BUILD_DIR another ஞவ to show
# beside it (an older build), optional. Every time is the median of RUNS runs
# (default 9) of a whole process in CPU milliseconds (perf's task clock); with
# valgrind present, the instructions one run executes follow, which a busy
# machine does not change. fib runs at FIB_N (default 35: fib(30) is over in
# a few milliseconds).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench_prefix=calls
source "$here/common.sh" "${1:-$here/../build}"
readonly runs=${RUNS:-9}
readonly fib_n=${FIB_N:-35}
before_tool=$(before_tool_in "${2:-}") || exit 1
require_perf

# The program's Tamil and C sources in the work folder, fib at FIB_N.
prepare() {
    sed "s/fib(30)/fib($fib_n)/" "$programs/$1.இர்வம்" >"$work/$1.இர்வம்"
    sed "s/fib(30)/fib($fib_n)/" "$programs/$1.c" >"$work/$1.c"
    "$c_compiler" -O2 -o "$work/$1_c" "$work/$1.c"
}

build_native() {
    (cd "$work" && "$1" -b "$2.இர்வம்" -o "$3" >/dev/null) || fail "native build of $2 failed"
}

# The median CPU milliseconds of each command, the commands run
# in turn RUNS times, so that a change in the machine's load falls on all alike.
interleaved_medians() {
    local -A times=()
    local i command
    for ((i = 0; i < runs; i++)); do
        for command in "$@"; do
            times[$command]+="$(run_once "$command" | cut -d' ' -f2) "
        done
    done
    for command in "$@"; do
        printf '%s\n' ${times[$command]} | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
    done
}

# Millions of instructions of one run, or "-" without valgrind.
instructions() {
    command -v valgrind >/dev/null || { echo -; return; }
    (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null) |
        awk '/Collected/ { printf "%.1f", $NF / 1e6 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf 'CPU ms (median of %s) / million instructions; ratio to C -O2 by CPU, by instructions\n' "$runs"
printf '%-10s %-10s %18s %18s %14s\n' program build native "C -O2" ratio
for program in fib methods; do
    prepare "$program"
    commands=("./${program}_c" "./${program}_after")
    build_native "$tool" "$program" "${program}_after"
    if [[ -n $before_tool ]]; then
        build_native "$before_tool" "$program" "${program}_before"
        commands+=("./${program}_before")
    fi
    mapfile -t medians < <(interleaved_medians "${commands[@]}")
    run_once "./${program}_c" >/dev/null
    expected=$(cat "$work/out")
    c_mi=$(instructions "./${program}_c")
    for ((k = 1; k < ${#commands[@]}; k++)); do
        run_once "${commands[k]}" >/dev/null
        [[ $(cat "$work/out") == "$expected" ]] || echo "  warning: ${commands[k]}: output differs from C's"
        native_mi=$(instructions "${commands[k]}")
        mi_ratio=-
        [[ $native_mi == - ]] || mi_ratio=$(ratio "$native_mi" "$c_mi")
        printf '%-10s %-10s %18s %18s %14s\n' "$program" "${commands[k]##*_}" "${medians[k]} / $native_mi" \
            "${medians[0]} / $c_mi" "$(ratio "${medians[k]}" "${medians[0]}"), $mi_ratio"
    done
done
echo "goal: native within 1.15 of C -O2 in CPU time"
