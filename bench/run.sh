#!/usr/bin/env bash
# The performance script (not a test): ஞவ's start-up and loop speed against python3 and C at -O0.
#
#   bench/run.sh [BUILD_DIR]      BUILD_DIR holds ஞவ; default: build/ in the project root
#
# Every figure is the wall time of a whole process, the median of several runs
# (STARTUP_RUNS for the start-up pair, LOOP_RUNS for the loop programs).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench_prefix=bench
source "$here/common.sh" "$@"
readonly startup_runs=${STARTUP_RUNS:-21}
readonly loop_runs=${LOOP_RUNS:-5}
# The goals: start-up no slower than python3's, loops at least this many
# times faster than python3 and at most this many times slower than C at -O0.
readonly python_speedup_goal=30
readonly c_slowdown_goal=2

[[ -x $python ]] || fail "no $python"

# Microseconds of one run of the command in the work folder, output to $work/out.
time_once() {
    local start=$EPOCHREALTIME
    (cd "$work" && "$@" >"$work/out" 2>"$work/err") || fail "failed: $* ($(head -c 300 "$work/err"))"
    local end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}

# The median in milliseconds of RUNS runs of the command.
median_ms() {
    local runs=$1
    shift
    local -a times=()
    local i
    for ((i = 0; i < runs; i++)); do times+=("$(time_once "$@")"); done
    local middle
    middle=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    awk -v us="$middle" 'BEGIN { printf "%.1f", us / 1000 }'
}

# The program's own output of the last run: the console banner of ஞவ removed.
program_output() {
    local rule=$'\e[90m  --------------------------------------------------------\e[0m'
    if grep -q -F -x -- "$rule" "$work/out"; then
        sed -n "/^$(printf '%s' "$rule" | sed 's/[][\\.*^$]/\\&/g')\$/,\$p" "$work/out" | tail -n +3
    else
        cat "$work/out"
    fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Prints a goal line: what, the ratio, and whether it meets the goal.
verdict() {
    local what=$1 value=$2 comparison=$3 goal=$4
    local met
    met=$(awk -v v="$value" -v g="$goal" -v c="$comparison" \
        'BEGIN { print ((c == "<=" && v <= g) || (c == ">=" && v >= g)) ? "met" : "MISSED" }')
    printf '  %-44s %8s   goal %s %s   %s\n' "$what" "$value" "$comparison" "$goal" "$met"
}

cp "$programs"/hello.இர்வம் "$programs"/loops.இர்வம் "$work/"

echo "Start-up: hello world, median of $startup_runs runs"
hello_ms=$(median_ms "$startup_runs" "$tool" hello.இர்வம்)
python_start_ms=$(median_ms "$startup_runs" "$python" -c 'print(1)')
printf '  %-44s %8s ms\n' "hello world in-process" "$hello_ms" "python3 -c 'print(1)'" "$python_start_ms"

echo "Loops: bench/programs/loops.*, median of $loop_runs runs"
(cd "$work" && "$tool" -b loops.இர்வம் -o loops_native >/dev/null) || fail "the native build of loops.இர்வம் failed"
"$c_compiler" -O0 -o "$work/loops_c" "$programs/loops.c"

in_process_ms=$(median_ms "$loop_runs" "$tool" loops.இர்வம்)
in_process_output=$(program_output)
native_ms=$(median_ms "$loop_runs" ./loops_native)
native_output=$(program_output)
python_ms=$(median_ms "$loop_runs" "$python" "$programs/loops.py")
python_output=$(program_output)
c_ms=$(median_ms "$loop_runs" ./loops_c)
c_output=$(program_output)
printf '  %-44s %8s ms\n' "in-process (compilation included)" "$in_process_ms" \
    "native executable (built with -b)" "$native_ms" "python3 loops.py" "$python_ms" "C, $(basename "$c_compiler") -O0" "$c_ms"
for output in "$in_process_output" "$native_output" "$python_output"; do
    [[ $output == "$c_output" ]] || printf '  warning: outputs differ: %q against C %q\n' "$output" "$c_output"
done

echo "Ratios"
verdict "hello in-process / python3 start-up" "$(ratio "$hello_ms" "$python_start_ms")" "<=" 1
verdict "python3 / loops in-process (times faster)" "$(ratio "$python_ms" "$in_process_ms")" ">=" "$python_speedup_goal"
verdict "python3 / loops native (times faster)" "$(ratio "$python_ms" "$native_ms")" ">=" "$python_speedup_goal"
verdict "loops in-process / C -O0" "$(ratio "$in_process_ms" "$c_ms")" "<=" "$c_slowdown_goal"
verdict "loops native / C -O0" "$(ratio "$native_ms" "$c_ms")" "<=" "$c_slowdown_goal"

# One program of bench/programs in-process, native, in python3 and (when it
# has a .c) in C at -O0: prints the times and leaves them in the named globals.
# Outputs are compared with C's, or with python3's when there is no C.
time_program() {
    local program=$1 runs=$2
    echo "$program: bench/programs/$program.*, median of $runs runs"
    cp "$programs/$program.இர்வம்" "$work/"
    (cd "$work" && "$tool" -b "$program.இர்வம்" -o "${program}_native" >/dev/null) ||
        fail "the native build of $program.இர்வம் failed"
    in_process_ms=$(median_ms "$runs" "$tool" "$program.இர்வம்")
    local in_process_output=$(program_output)
    native_ms=$(median_ms "$runs" "./${program}_native")
    local native_output=$(program_output)
    python_ms=$(median_ms "$runs" "$python" "$programs/$program.py")
    local python_output=$(program_output)
    printf '  %-44s %8s ms\n' "in-process (compilation included)" "$in_process_ms" \
        "native executable (built with -b)" "$native_ms" "python3 $program.py" "$python_ms"
    local reference=$python_output reference_name=python3
    c_ms=
    if [[ -f $programs/$program.c ]]; then
        "$c_compiler" -O0 -o "$work/${program}_c" "$programs/$program.c"
        c_ms=$(median_ms "$runs" "./${program}_c")
        reference=$(program_output)
        reference_name=C
        printf '  %-44s %8s ms\n' "C, $(basename "$c_compiler") -O0" "$c_ms"
    fi
    for output in "$in_process_output" "$native_output" "$python_output"; do
        [[ $output == "$reference" ]] ||
            printf '  warning: outputs differ: %q against %s %q\n' "$output" "$reference_name" "$reference"
    done
}

# Functions and structures: recursive fib(30) and ten million method calls on
# one instance, with goals.
for program in fib methods; do
    time_program "$program" "$loop_runs"
    verdict "python3 / $program in-process (times faster)" "$(ratio "$python_ms" "$in_process_ms")" ">=" "$python_speedup_goal"
    verdict "python3 / $program native (times faster)" "$(ratio "$python_ms" "$native_ms")" ">=" "$python_speedup_goal"
    verdict "$program in-process / C -O0" "$(ratio "$in_process_ms" "$c_ms")" "<=" "$c_slowdown_goal"
    verdict "$program native / C -O0" "$(ratio "$native_ms" "$c_ms")" "<=" "$c_slowdown_goal"
done

# Word count: a generated list of 10^6 words counted with a map. No goal: the
# figures are reported. The C program and python3 keep the map in a hash
# table, as the run time indexes the keys of a large map.
time_program wordcount "${WORDCOUNT_RUNS:-3}"
printf '  %-44s %8s\n' "python3 / word count in-process (times faster)" "$(ratio "$python_ms" "$in_process_ms")" \
    "python3 / word count native (times faster)" "$(ratio "$python_ms" "$native_ms")" \
    "word count in-process / C -O0" "$(ratio "$in_process_ms" "$c_ms")" \
    "word count native / C -O0" "$(ratio "$native_ms" "$c_ms")"

# Web build: `ஞவ --வலை -b` of an application of 200 widgets (a header and a
# column of texts), the whole process, median of WEB_RUNS runs. It needs the
# runtime objects and the WebAssembly library folder of the build tree.
web_runs=${WEB_RUNS:-7}
readonly web_build_goal_ms=300
if [[ -f $build/திரட்டு/web_impl.o && -d $build/கருவிகள்/wasm/lib ]]; then
    mkdir -p "$work/web"
    {
        printf 'வலைதளம் அளவீடு(\n    தலைமை(இணைய_தலைப்பு: "அளவீடு")\n    குமரி(\n        நெடுவரிசை(\n'
        for ((i = 1; i < 200; i++)); do printf '            உரை("வரி %d"),\n' "$i"; done
        printf '            உரை("வரி 200")\n        )\n    )\n    வரையறை(\n        எண் = 1\n    )\n)\n'
    } >"$work/web/app.இர்வம்"
    echo "Web build: 200 widgets, ஞவ --வலை -b, median of $web_runs runs"
    web_ms=$(median_ms "$web_runs" bash -c 'cd web && "$0" --வலை -b app.இர்வம்' "$tool")
    printf '  %-44s %8s ms\n' "web build of 200 widgets (whole process)" "$web_ms"
    verdict "web build of 200 widgets (ms)" "$web_ms" "<=" "$web_build_goal_ms"
else
    echo "Web build: skipped (no runtime objects in $build/திரட்டு or no $build/கருவிகள்/wasm/lib)"
fi

# Frame time in the browser: a page of 500 widgets built by ஞவ --வலை -b (three columns of 100 boxes, texts
# and buttons, and a list view of 200 lines), the mean time of the frame function over 300 frames measured
# in the page by headless Chromium (tests/browser/run.mjs frame-time). Goal: under 8 ms.
readonly frame_goal_ms=8
browser_tests=$here/../tests/browser
node=$(command -v node || true)
chromium=${IRVAM_CHROMIUM:-/usr/bin/chromium}
if [[ -n $node && -x $chromium && -d $browser_tests/node_modules/playwright-core && -f $build/திரட்டு/web_impl.o ]]; then
    echo "Frame time: 500 widgets in headless Chromium, mean over 300 frames"
    frame_line=$(cd "$work" && "$node" "$browser_tests/run.mjs" frame-time \
        --compiler "$(command -v clang-14 || command -v clang)" --linker "$(command -v wasm-ld-14 || command -v wasm-ld)" \
        --objects "$build/திரட்டு" --libraries "$build/கருவிகள்/wasm/lib" \
        --script "$build/runtime/web/irvam_runtime.js" --source "$here/.." --tool "$tool" | grep '^frame time:') ||
        fail "the frame-time measurement failed"
    frame_ms=$(sed -E 's/^frame time: ([0-9.]+) ms.*/\1/' <<<"$frame_line")
    printf '  %-44s %8s ms\n' "mean frame of 500 widgets" "$frame_ms"
    verdict "mean frame of 500 widgets (ms)" "$frame_ms" "<=" "$frame_goal_ms"
else
    echo "Frame time: skipped (needs node, $chromium, npm ci in tests/browser and the runtime objects)"
fi

# Text processing: a generated 1 MB Tamil text (the same on every run) split
# into words, counted in a map, the 100 most common joined into a report.
# Goal: at least this many times faster than python3.
readonly text_speedup_goal=10
"$python" "$programs/tamil_text.py" "$work/tamil_text.txt"
python_start_ms=$(median_ms "$loop_runs" "$python" -c pass)
time_program textwords "${TEXT_RUNS:-$loop_runs}"
verdict "python3 / text in-process (times faster)" "$(ratio "$python_ms" "$in_process_ms")" ">=" "$text_speedup_goal"
verdict "python3 / text native (times faster)" "$(ratio "$python_ms" "$native_ms")" ">=" "$text_speedup_goal"
# python3's own start-up is part of its time; without it the work alone compares.
printf '  %-44s %8s ms\n' "python3 -c pass (start-up)" "$python_start_ms"
printf '  %-44s %8s\n' "python3 work / text native work (times faster)" \
    "$(awk -v p="$python_ms" -v s="$python_start_ms" -v n="$native_ms" \
        'BEGIN { printf "%.2f", (p - s) / n }')"

# A file round trip: 10,000 lines written as one text and read back. No goal.
time_program fileround "${FILE_RUNS:-$loop_runs}"
printf '  %-44s %8s\n' "python3 / file round trip in-process (times faster)" "$(ratio "$python_ms" "$in_process_ms")" \
    "python3 / file round trip native (times faster)" "$(ratio "$python_ms" "$native_ms")"
