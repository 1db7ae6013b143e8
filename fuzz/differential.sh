#!/usr/bin/env bash
# The generated differential: each generated program runs in-process and as a native build; a difference, or a checked answer that is wrong, fails.
#
#   differential.sh BINARY GENERATOR [COUNT [FIRST_SEED]]
#
# COUNT programs (40 by default) with the seeds FIRST_SEED (1), FIRST_SEED+1, …
# With DURATION set (seconds), no program starts after that time, so COUNT is
# then only a bound; a run of 30 minutes in 3 jobs, each with its own seeds:
#   for j in 0 1 2; do DURATION=1800 KEEP_DIR=/tmp/differential.$j bash fuzz/differential.sh \
#       build/ஞவ build/fuzz/irvam_program_generator 1000000 $((j * 1000000 + 1)) >/tmp/differential.$j.log & done; wait
# FORMS names the generator's later forms to write (by default all of them;
# "none", or some of chains, members, absent, methods, calls joined by commas).
# Besides a difference of standard output or exit status, a refused program
# (a diagnostic report: the programs are well-formed), a failed build, a run
# that ends by a signal or that never ends fails, and so does a checked value
# (an operator on a value whose kind only the run knows) whose printed answer
# is not one the generator allows, even when both ways agree. Each failing
# program is kept under $KEEP_DIR (default: a folder the script names) with
# both outputs.
set -u

binary=$(realpath "$1")
generator=$(realpath "$2")
count=${3:-40}
first=${4:-1}
# Seconds a program may take either way: the programs are small.
readonly PATIENCE=60
readonly SOURCE=program.இர்வம்
readonly EXECUTABLE=program
readonly ESC=$'\e'
readonly BANNER_RULE="${ESC}[90m  --------------------------------------------------------${ESC}[0m"
readonly REPORT_MARK='  🚨 [ '
# The generator's programs end by printing this line.
readonly LAST_LINE='முடிவு'
readonly CHECK_ANSWERS=$(dirname "$(realpath "$0")")/check_answers.awk

root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
keep=${KEEP_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/irvam_differential.XXXXXX")}

# Runs a command in $root/work with a temporary folder of its own, input empty.
run() {
    local out=$1
    shift
    rm -rf "$root/tmp" && mkdir "$root/tmp"
    (cd "$root/work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$root/tmp" \
        timeout "$PATIENCE" "$@" </dev/null >"$out.stdout" 2>"$out.stderr")
    echo $? >"$out.status"
}

# The program's own output in-process: what follows the banner's rule and the empty line below it.
after_banner() {
    local rule_line
    rule_line=$(grep -n -m1 -F -x -- "$BANNER_RULE" "$1" | cut -d: -f1)
    if [[ -z $rule_line ]]; then
        cat "$1"
        return 1
    fi
    tail -n +"$((rule_line + 2))" "$1"
}

# The checked values an output gets wrong, one line each (nothing when all are sound).
wrong_answers() {
    LC_ALL=C awk -f "$CHECK_ANSWERS" "$root/work/$SOURCE" "$1"
}

failures=0
ran=0
deadline=$((${DURATION:-0} > 0 ? SECONDS + DURATION : 0))
fail() {
    local seed=$1 why=$2
    echo "seed $seed: $why"
    mkdir -p "$keep/$seed"
    cp "$root/work/$SOURCE" "$root"/in.* "$root"/native.* "$keep/$seed/" 2>/dev/null
    failures=$((failures + 1))
}

for ((seed = first; seed < first + count; ++seed)); do
    ((deadline && SECONDS >= deadline)) && break
    ran=$((ran + 1))
    rm -rf "$root/work" "$root"/in.* "$root"/native.* && mkdir "$root/work"
    "$generator" "$seed" ${FORMS:+"$FORMS"} >"$root/work/$SOURCE" || { fail "$seed" "the generator failed"; continue; }

    run "$root/in" "$binary" "$SOURCE"
    after_banner "$root/in.stdout" >"$root/in.output"
    if grep -q -F -- "$REPORT_MARK" "$root/in.output"; then
        fail "$seed" "refused: $(grep -m1 -o 'ஞவ-[0-9]*' "$root/in.output")"
        continue
    fi

    run "$root/build" "$binary" -b "$SOURCE"
    if [[ $(<"$root/build.status") != 0 || ! -x $root/work/$EXECUTABLE ]]; then
        cp "$root/build.stdout" "$root/native.build_stdout"
        fail "$seed" "the native build failed"
        continue
    fi
    run "$root/native" "./$EXECUTABLE"
    cp "$root/native.stdout" "$root/native.output"

    in_status=$(<"$root/in.status")
    native_status=$(<"$root/native.status")
    if ((in_status >= 124 || native_status >= 124)); then
        fail "$seed" "ended by a signal or the time limit (in-process $in_status, native $native_status)"
    elif [[ $in_status != "$native_status" ]]; then
        fail "$seed" "exit status: in-process $in_status, native $native_status"
    elif ! cmp -s "$root/in.output" "$root/native.output"; then
        fail "$seed" "the output differs"
        diff "$root/in.output" "$root/native.output" | head -n 6
        wrong_answers "$root/in.output" | sed 's/^/  in-process: /' | head -n 3
        wrong_answers "$root/native.output" | sed 's/^/  native: /' | head -n 3
    elif [[ $(tail -n 1 "$root/in.output") != "$LAST_LINE" ]]; then
        # Every error a program provokes is caught: ending early is a wrong answer both ways.
        fail "$seed" "ended before its last line: $(tail -n 1 "$root/in.output")"
    elif ! wrong=$(wrong_answers "$root/in.output"); then
        fail "$seed" "a wrong answer both ways: $(head -n 1 <<<"$wrong")"
    fi
done

if ((failures)); then
    echo "$failures of $ran generated programs failed; kept under $keep"
    exit 1
fi
rm -rf "$keep"
echo "$ran generated programs behave the same both ways and give sound answers"
