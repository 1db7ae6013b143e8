#!/usr/bin/env bash
# Start-up figures of one or more ஞவ binaries side by side: --version, hello world in-process, size, relocations.
#
#   scripts/startup-figures.sh [BINARY...]     default: build/ஞவ
#
# Every command runs RUNS times (default 40), interleaved round by round with
# the others and with python3's own start-up, so that a machine whose load
# changes over time weighs on every column alike. Times are in milliseconds:
# median and minimum wall time, and the median CPU time (user + system). Then,
# figures that a busy machine does not move: instructions (with valgrind),
# page faults and memory (with GNU time).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-40}
binaries=("$@")
((${#binaries[@]})) || binaries=("$here/build/ஞவ")
# Absolute: the runs happen in a folder of their own.
for i in "${!binaries[@]}"; do
    [[ -x ${binaries[$i]} ]] || { echo "startup-figures: not an executable: ${binaries[$i]}" >&2; exit 1; }
    binaries[$i]=$(cd "$(dirname "${binaries[$i]}")" && pwd)/$(basename "${binaries[$i]}")
done
readonly python=/usr/bin/python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/times"
export TMPDIR=$work/tmp LC_ALL=C.UTF-8
cp "$here/examples/வணக்கம்.இர்வம்" "$work/hello.இர்வம்"
cd "$work"

# Appends "wall cpu" in milliseconds of one run of the command to the file $1.
time_once() {
    local into=$1
    shift
    local TIMEFORMAT='%3R %3U %3S'
    local line
    line=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$line" >>"$into"
}

# "median/minimum/cpu" of a file of "wall cpu" lines.
summary() {
    local middle=$(( ($(wc -l <"$1") + 1) / 2 ))
    local median minimum cpu
    median=$(cut -d' ' -f1 "$1" | sort -n | sed -n "${middle}p")
    minimum=$(cut -d' ' -f1 "$1" | sort -n | head -1)
    cpu=$(cut -d' ' -f2 "$1" | sort -n | sed -n "${middle}p")
    printf '%s/%s/%s' "$median" "$minimum" "$cpu"
}

# Millions of instructions of one run (valgrind's callgrind): unlike times, the
# same on a busy machine. "-" without valgrind.
instructions() {
    command -v valgrind >/dev/null || { echo -; return; }
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/Collected/ { printf "%.1f", $NF / 1e6 }'
}

# "page faults/maximum resident KB" of one run; "-" without GNU time.
faults_and_memory() {
    [[ -x /usr/bin/time ]] || { echo -; return; }
    /usr/bin/time -f '%R/%M' "$@" 2>&1 >/dev/null | tail -1
}

relative_relocations() {
    LD_DEBUG=statistics "$1" --version 2>&1 >/dev/null | awk '/number of relative relocations/ { print $NF; exit }'
}

for ((round = 0; round < runs; round++)); do
    time_once "$work/times/python" "$python" -c pass
    for i in "${!binaries[@]}"; do
        time_once "$work/times/version_$i" "${binaries[$i]}" --version
        time_once "$work/times/hello_$i" "${binaries[$i]}" hello.இர்வம்
    done
done

echo "times in ms: median/minimum/cpu of $runs runs; python3 -c pass: $(summary "$work/times/python")"
printf '%-20s %-20s %8s %8s  %s\n' "--version" "hello in-process" "size MB" "relocs" "binary"
for i in "${!binaries[@]}"; do
    binary=${binaries[$i]}
    size_mb=$(awk -v b="$(stat -c %s "$binary")" 'BEGIN { printf "%.1f", b / 1048576 }')
    printf '%-20s %-20s %8s %8s  %s\n' "$(summary "$work/times/version_$i")" "$(summary "$work/times/hello_$i")" \
        "$size_mb" "$(relative_relocations "$binary")" "$binary"
done

echo "one run each: millions of instructions, page faults/maximum resident KB"
printf '%-12s %-16s %-12s %-16s  %s\n' "--version" "" "hello" "" "binary"
for binary in "${binaries[@]}"; do
    printf '%-12s %-16s %-12s %-16s  %s\n' "$(instructions "$binary" --version)" \
        "$(faults_and_memory "$binary" --version)" "$(instructions "$binary" hello.இர்வம்)" \
        "$(faults_and_memory "$binary" hello.இர்வம்)" "$binary"
done
