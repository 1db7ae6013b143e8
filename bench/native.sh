#!/usr/bin/env bash
# Native builds and list run time (not a test): `ஞவ -b hello` against the in-process run, and sort and
# append of 10^6 numbers native beside python3 and C -O2, with each one's peak memory, in one run.
#
#   bench/native.sh [BUILD_DIR]    BUILD_DIR holds ஞவ; default: build/
#
# Every time is the median of RUNS runs (default 7) of a whole process in CPU milliseconds (perf's task
# clock, all threads); memory is the largest resident set of one run in MiB.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench_prefix=native
source "$here/common.sh" "$@"
readonly runs=${RUNS:-7}
require_perf
[[ -x /usr/bin/time ]] || fail "no /usr/bin/time (Debian package: time)"

# CPU milliseconds, the median of RUNS runs.
median_cpu() {
    local both
    both=$(median_of "$runs" "$@")
    echo "${both#*/}"
}

# Peak resident memory of one run, in MiB.
peak_mib() {
    (cd "$work" && /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1) || fail "failed: $*"
    awk '{ printf "%.1f", $1 / 1024 }' "$work/peak"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

verdict() {
    local what=$1 value=$2 goal=$3
    printf '  %-40s %8s   goal <= %s   %s\n' "$what" "$value" "$goal" \
        "$(awk -v v="$value" -v g="$goal" 'BEGIN { print v <= g ? "met" : "MISSED" }')"
}

echo "Build: hello world, CPU ms, median of $runs"
cp "$programs/hello.இர்வம்" "$work/"
in_process=$(median_cpu "$tool" hello.இர்வம்)
build=$(median_cpu "$tool" -b hello.இர்வம் -o hello_native)
printf '  %-40s %8s\n' "ஞவ hello.இர்வம் (in-process run)" "$in_process" "ஞவ -b hello.இர்வம் (build)" "$build"
verdict "build / in-process run" "$(ratio "$build" "$in_process")" 2.5

printf '\n%-22s %16s %16s %16s\n' "10^6 numbers" native python3 "C -O2"
printf '%-22s %16s %16s %16s\n' "" "CPU ms / MiB" "CPU ms / MiB" "CPU ms / MiB"
for program in sort append; do
    cp "$programs/$program.இர்வம்" "$work/"
    (cd "$work" && "$tool" -b "$program.இர்வம்" -o "${program}_native" >/dev/null) || fail "native build of $program failed"
    "$c_compiler" -O2 -o "$work/${program}_c" "$programs/$program.c"
    native_ms=$(median_cpu "./${program}_native")
    native_out=$(cat "$work/out")
    python_ms=$(median_cpu "$python" "$programs/$program.py")
    [[ $(cat "$work/out") == "$native_out" ]] || echo "  warning: $program: python3 output differs"
    c_ms=$(median_cpu "./${program}_c")
    [[ $(cat "$work/out") == "$native_out" ]] || echo "  warning: $program: C output differs"
    printf '%-22s %16s %16s %16s\n' "$program" "$native_ms / $(peak_mib "./${program}_native")" \
        "$python_ms / $(peak_mib "$python" "$programs/$program.py")" "$c_ms / $(peak_mib "./${program}_c")"
    eval "${program}_native_ms=$native_ms ${program}_c_ms=$c_ms ${program}_python_mib=$(peak_mib "$python" "$programs/$program.py") ${program}_native_mib=$(peak_mib "./${program}_native")"
done
echo
verdict "sort native / C -O2 qsort" "$(ratio "$sort_native_ms" "$sort_c_ms")" 1.2
verdict "sort peak memory native / python3" "$(ratio "$sort_native_mib" "$sort_python_mib")" 1
verdict "append native / C -O2" "$(ratio "$append_native_ms" "$append_c_ms")" 1.5
printf '  %-40s %8s MiB\n' "append peak memory native" "$append_native_mib"
