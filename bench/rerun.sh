#!/usr/bin/env bash
# The first-run and rerun table (not a test): ஞவ in-process, a first run and a rerun of the same source, beside python3 in one run.
#
#   bench/rerun.sh [BUILD_DIR] [BEFORE_BUILD_DIR]
#
# BUILD_DIR holds ஞவ (default: build/); BEFORE_BUILD_DIR another ஞவ to show
# beside it (an older build), optional. "first" empties the cache folder before
# every run, "rerun" keeps the entry of the run before. Every figure is the
# median of RUNS runs (default 5; SLOW_RUNS, default 1, for nested loops) of a
# whole process: wall milliseconds / CPU milliseconds. The last column is the
# rerun's wall time over python3's. On a busy machine the wall time mostly
# measures the wait for a processor: compare the CPU figures then.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench_prefix=rerun
source "$here/common.sh" "${1:-$here/../build}"
readonly runs=${RUNS:-5}
readonly slow_runs=${SLOW_RUNS:-1}
before_tool=$(before_tool_in "${2:-}") || exit 1
require_perf
readonly cache=$TMPDIR/Irvam_Cache

# With FRESH=1 every timed run starts from an empty cache folder.
before_each_run() {
    if [[ ${FRESH:-0} == 1 ]]; then rm -rf "$cache"; fi
}

# First run and rerun of one tool: "FIRST RERUN".
first_and_rerun() {
    local count=$1 tool_path=$2 source=$3
    local first rerun
    first=$(FRESH=1 median_of "$count" "$tool_path" "$source")
    (cd "$work" && "$tool_path" "$source" >/dev/null 2>&1 </dev/null) || true
    rerun=$(FRESH=0 median_of "$count" "$tool_path" "$source")
    echo "$first $rerun"
}

# Python twins of the generated programs.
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

header() {
    printf '%-22s' program
    [[ -n $before_tool ]] && printf ' %15s %15s' "before first" "before rerun"
    printf ' %15s %15s %15s %8s\n' first rerun python3 "rerun/py"
}

# One row: NAME SOURCE PYTHON_SCRIPT [COUNT].
row() {
    local name=$1 source=$2 py=$3 count=${4:-$runs}
    printf '%-22s' "$name"
    if [[ -n $before_tool ]]; then printf ' %15s %15s' $(first_and_rerun "$count" "$before_tool" "$source"); fi
    local first rerun python_ms
    read -r first rerun < <(first_and_rerun "$count" "$tool" "$source")
    python_ms=$(FRESH=0 median_of "$count" "$python" "$py")
    printf ' %15s %15s %15s %8s\n' "$first" "$rerun" "$python_ms" \
        "$(awk -v a="${rerun%/*}" -v b="${python_ms%/*}" 'BEGIN { printf "%.2f", a / b }')"
}

for program in hello fib methods nested wordcount textwords; do cp "$programs/$program.இர்வம்" "$work/"; done
printf 'print("வணக்கம், உலகமே!")\n' >"$work/hello.py"
"$python" "$programs/tamil_text.py" "$work/tamil_text.txt"

header
row "hello world" hello.இர்வம் "$work/hello.py"
row "fib(30)" fib.இர்வம் "$programs/fib.py"
row "10^7 method calls" methods.இர்வம் "$programs/methods.py"
row "nested loops 10^8" nested.இர்வம் "$programs/nested.py" "$slow_runs"
row "word count" wordcount.இர்வம் "$programs/wordcount.py"
row "1 MB Tamil text" textwords.இர்வம் "$programs/textwords.py"
for n in ${LINE_SIZES:-1000 10000 100000}; do
    write_lines "$n" >"$work/lines_$n.இர்வம்"
    write_lines_py "$n" >"$work/lines_$n.py"
    row "$n lines" "lines_$n.இர்வம்" "$work/lines_$n.py"
done
