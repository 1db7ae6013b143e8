#!/usr/bin/env bash
# The scaling script (not a test): how ஞவ's compile time and memory grow with the program's size.
#
#   bench/scale.sh [BUILD_DIR]    BUILD_DIR holds ஞவ; default: build/ in the project root
#
# SIZES (default "1000 10000 100000") are the program lengths in lines;
# LIST_SIZES (default "100000") the lengths of the list literal; NATIVE=0
# skips the native builds. Every figure is one whole process: wall time in
# seconds and peak resident memory in MB, in-process and for `ஞவ -b`.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench_prefix=scale
source "$here/common.sh" "$@"
readonly sizes=${SIZES:-1000 10000 100000}
readonly list_sizes=${LIST_SIZES:-100000}
readonly native=${NATIVE:-1}
# The goals at 100,000 lines or elements, in seconds, in-process.
readonly lines_goal=3
readonly list_goal=1

[[ -x /usr/bin/time ]] || fail "no /usr/bin/time (Debian package: time)"

# Programs of N lines. "prints": one print statement a line. "mixed": a
# rotation of a print, an assignment that reads the variable, and a
# two-line if statement, so that statements read and write top-level variables.
write_prints() {
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) print "அச்சிடு 1" }'
}
# The mixed program and the list literal (its last element printed) come from common.sh.
write_mixed() { write_lines "$1"; }
write_last_of_list() { write_list "$1" 'அச்சிடு l[%d]'; }

# "SECONDS MB" of one run of the command in the work folder.
measure() {
    (cd "$work" && /usr/bin/time -f '%e %M' -o "$work/usage" "$@" >"$work/out" 2>"$work/err") ||
        fail "failed: $* ($(head -c 300 "$work/err"))"
    awk '{ printf "%s %.0f", $1, $2 / 1024 }' "$work/usage"
}

# One row: the program's kind and size, in-process and native figures.
row() {
    local kind=$1 n=$2 source=$work/$1_$2.இர்வம்
    "write_${kind/#list/last_of_list}" "$n" >"$source"
    local in_process native_build="-" native_run="-"
    in_process=$(measure "$tool" "$source")
    if [[ $native == 1 ]]; then
        native_build=$(measure "$tool" -b "$source" -o "$work/program")
        native_run=$(measure "$work/program")
    fi
    printf '  %-8s %7s   %-14s %-14s %s\n' "$kind" "$n" "$in_process" "$native_build" "$native_run"
    last_in_process_seconds=${in_process% *}
}

verdict() {
    local what=$1 seconds=$2 goal=$3
    local met
    met=$(awk -v s="$seconds" -v g="$goal" 'BEGIN { print s < g ? "met" : "MISSED" }')
    printf '  %-44s %8s s   goal < %s s   %s\n' "$what" "$seconds" "$goal" "$met"
}

echo "Scaling: seconds and peak MB of one process each"
printf '  %-8s %7s   %-14s %-14s %s\n' kind size "in-process" "native build" "native run"
declare -A goal_seconds=()
for kind in prints mixed; do
    for n in $sizes; do
        row "$kind" "$n"
        [[ $n == 100000 ]] && goal_seconds[$kind]=$last_in_process_seconds
    done
done
for n in $list_sizes; do
    row list "$n"
    [[ $n == 100000 ]] && goal_seconds[list]=$last_in_process_seconds
done

echo "Goals (in-process)"
for kind in prints mixed; do
    [[ -n ${goal_seconds[$kind]:-} ]] && verdict "$kind, 100,000 lines" "${goal_seconds[$kind]}" "$lines_goal"
done
[[ -n ${goal_seconds[list]:-} ]] && verdict "list literal, 100,000 elements" "${goal_seconds[list]}" "$list_goal"
true
