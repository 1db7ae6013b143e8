#!/usr/bin/env bash
# The comparison table (not a test): ஞவ in-process and native against python3 and C -O2, side by side in one run.
#
#   bench/table.sh [BUILD_DIR]    BUILD_DIR holds ஞவ (and bench/frontend_bench); default: build/
#
# Every figure is the median of RUNS runs (default 5) of a whole process:
# wall milliseconds / CPU milliseconds. The 10^8 loop in python3 takes seconds: it runs SLOW_RUNS times
# (default 1). SECTIONS (default "programs lines list frontend") chooses the
# parts; LINE_SIZES the generated programs' lengths. On a busy machine the wall time mostly measures the wait for a
# processor: compare the CPU figures then.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench_prefix=table
source "$here/common.sh" "$@"
readonly runs=${RUNS:-5}
readonly slow_runs=${SLOW_RUNS:-1}
require_perf

# Program output without the console banner of ஞவ.
program_output() {
    local rule=$'\e[90m  --------------------------------------------------------\e[0m'
    if grep -q -F -x -- "$rule" "$work/out"; then
        sed -n "/^$(printf '%s' "$rule" | sed 's/[][\\.*^$]/\\&/g')\$/,\$p" "$work/out" | tail -n +3
    else
        cat "$work/out"
    fi
}

# The Tamil programs come from common.sh; these are their python3 twins.
write_lines_py() {
    awk -v n="$1" 'BEGIN {
        print "x = 0"
        for (i = 1; i < n;) {
            print "x = x + 1"; i++
            if (i + 2 > n) continue
            print "if x > 5:"; print "    print(x)"; i += 2
            if (i < n) { print "print(1)"; i++ }
        }
    }'
}

printf '%-26s %14s %14s %14s %14s\n' program in-process native python3 "C -O2"
printf '%-26s %14s %14s %14s %14s\n' "" "ms wall/cpu" "ms wall/cpu" "ms wall/cpu" "ms wall/cpu"

# One row: NAME SOURCE PYTHON [C] [PYTHON_RUNS]; "-" skips a column.
row() {
    local name=$1 source=$2 py=$3 c=${4:--} py_runs=${5:-$runs}
    local in_process native="-" python_ms="-" c_ms="-" reference
    in_process=$(median_of "$runs" "$tool" "$source")
    reference=$(program_output)
    if [[ ${NATIVE:-1} == 1 ]]; then
        (cd "$work" && "$tool" -b "$source" -o native_program >/dev/null) || fail "native build of $source failed"
        native=$(median_of "$runs" ./native_program)
        [[ $(program_output) == "$reference" ]] || echo "  warning: $name: native output differs from in-process"
    fi
    if [[ $py != - ]]; then
        python_ms=$(median_of "$py_runs" "$python" "$py")
        [[ $(program_output) == "$reference" ]] || echo "  warning: $name: python3 output differs"
    fi
    if [[ $c != - ]]; then
        "$c_compiler" -O2 -o "$work/c_program" "$c"
        c_ms=$(median_of "$runs" ./c_program)
        [[ $(program_output) == "$reference" ]] || echo "  warning: $name: C output differs"
    fi
    printf '%-26s %14s %14s %14s %14s\n' "$name" "$in_process" "$native" "$python_ms" "$c_ms"
}

sections=" ${SECTIONS:-programs lines list frontend} "
if [[ $sections == *" programs "* ]]; then
for program in hello fib methods nested; do cp "$programs/$program.இர்வம்" "$work/"; done
printf 'print("வணக்கம், உலகமே!")\n' >"$work/hello.py"
row "hello world" hello.இர்வம் "$work/hello.py"
row "fib(30)" fib.இர்வம் "$programs/fib.py" "$programs/fib.c"
row "10^7 method calls" methods.இர்வம் "$programs/methods.py" "$programs/methods.c"
row "nested loops 10^8" nested.இர்வம் "$programs/nested.py" "$programs/nested.c" "$slow_runs"
fi
if [[ $sections == *" lines "* ]]; then
for n in ${LINE_SIZES:-1000 10000 15000 16000 100000}; do
    write_lines "$n" >"$work/lines_$n.இர்வம்"
    write_lines_py "$n" >"$work/lines_$n.py"
    NATIVE=0 row "$n lines" "lines_$n.இர்வம்" "$work/lines_$n.py"
done
fi
if [[ $sections == *" list "* ]]; then
write_list 100000 'அச்சிடு l[%d]' >"$work/list.இர்வம்"
write_list 100000 'print(l[%d])' >"$work/list.py"
NATIVE=0 row "100,000-element list" list.இர்வம் "$work/list.py"
fi
[[ $sections == *" frontend "* ]] || exit 0

if [[ -x $build/bench/frontend_bench ]]; then
    "$build/bench/frontend_bench" --benchmark_filter=HundredThousandLines$ --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null |
        awk '/_median/ { for (i = 1; i <= NF; i++) if ($i ~ /lines\/s=/) { sub("lines/s=", "", $i); print "front end (frontend_bench, median of 5): " $i " lines/s" } }'
else
    echo "front end: no $build/bench/frontend_bench (needs the benchmark library)"
fi
