#!/usr/bin/env bash
# The end-to-end runner: runs ஞவ in a fresh folder and checks what it printed and returned.
#
#   run.sh case BINARY CASE_DIR                  compare with the case's expected files
#   run.sh diagnostic BINARY FIXTURE CODE LINE   check the code and line of a report
#   run.sh program BINARY PROGRAM_DIR WAY        run a program in-process or native (WAY)
#   run.sh watch BINARY WATCH_DIR                edit a watched source, check the reruns
#
# The formats are described in README.md beside this file.
set -u

readonly ESC=$'\e'
readonly QUOTE_MARK='@QUOTE@'
readonly WORKDIR_MARK='@WORKDIR@'
# The console banner ends with this grey rule and an empty line.
readonly BANNER_RULE="${ESC}[90m  --------------------------------------------------------${ESC}[0m"
readonly PROGRAM_SOURCE=program.இர்வம்
readonly PROGRAM_EXECUTABLE=program
readonly BUILT_LINE="${ESC}[1;32m✨ தனித்தனி நேட்டிவ் பைனரி வெற்றிகரமாகத் தொகுக்கப்பட்டது: $PROGRAM_EXECUTABLE${ESC}[0m"
# Seconds to wait for something a watching ஞவ should do.
readonly WATCH_PATIENCE=40

mode=$1
binary=$2
shift 2

root=$(mktemp -d) || exit 1
watched_pid=
cleanup() {
    [[ -n $watched_pid ]] && kill "$watched_pid" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
work=$root/work
mkdir "$work" "$root/tmp"
status=
# NAME=VALUE words from a case's env file, applied to every run.
case_env=()
# Standard input of the runs: empty, unless a program gives its own (program_input).
run_stdin=/dev/null

problem() { printf '%s\n' "$*" >&2; }

with_workdir() { printf '%s' "${1//"$WORKDIR_MARK"/$work}"; }

# Lines of a file, @WORKDIR@ replaced, into the array named by $2.
read_lines() {
    local file=$1 line
    local -n into=$2
    into=()
    [[ -f $file ]] || return 0
    while IFS= read -r line || [[ -n $line ]]; do
        into+=("$(with_workdir "$line")")
    done <"$file"
}

# Runs a command in the work folder with the streams going to $root/stdout and
# $root/stderr. The install-directory variables are dropped so that a
# developer's own setting cannot change the outcome, and each run has a
# temporary folder of its own so that parallel tests never share a cache.
run_in_work() {
    (cd "$work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$root/tmp" "${case_env[@]}" \
        "$@" <"$run_stdin" >"$root/stdout" 2>"$root/stderr")
    status=$?
}

run_tool() { run_in_work "$binary" "$@"; }

# Output in the form the expected files are written in: ESC as \e, a backslash
# as \\, and the randomly drawn quote line of a diagnostic report as @QUOTE@.
visible() {
    LC_ALL=C sed -e 's/\\/\\\\/g' \
                 -e "s/$ESC/\\\\e/g" \
                 -e 's/^  \\e\[1;93m✨ ".*"\\e\[0m$/'"$QUOTE_MARK"'/' "$1"
}

# An expected file with @WORKDIR@ replaced; a missing file expects nothing.
expected() {
    [[ -f $1 ]] || return 0
    local replacement
    replacement=$(printf '%s' "$work" | sed 's/[\\|&]/\\&/g')
    sed "s|$WORKDIR_MARK|$replacement|g" "$1"
}

# Compares $root/NAME (or ACTUAL) with the expected file NAME of the case.
check_stream() {
    local name=$1 case_dir=$2 actual=${3:-$root/$1}
    diff -u --label "expected $name" --label "actual $name" \
        <(expected "$case_dir/$name") <(visible "$actual") >&2
}

check_status() {
    local case_dir=$1 want=0
    [[ -f $case_dir/status ]] && want=$(<"$case_dir/status")
    [[ $status == "$want" ]] && return 0
    problem "exit status: expected $want, got $status"
    return 1
}

# Every entry of the work folder, one relative path a line, sorted.
work_entries() {
    (cd "$work" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
}

check_entries() {
    local case_dir=$1
    [[ -f $case_dir/files_after ]] || return 0
    diff -u --label 'expected files_after' --label 'actual files_after' \
        <(LC_ALL=C sort "$case_dir/files_after") <(work_entries) >&2
}

show_output() {
    problem '--- stdout'; visible "$root/stdout" >&2
    problem '--- stderr'; visible "$root/stderr" >&2
}

prepare_case() {
    local case_dir=$1
    [[ -d $case_dir/files ]] && cp -R "$case_dir/files/." "$work/"
    read_lines "$case_dir/env" case_env
    [[ " ${case_env[*]} " == *" IRVAM_HOME="* ]] && use_tool_outside_install_tree
}

# A tool beside an install tree (the build folder holds the web runtime's) takes
# that tree and ignores IRVAM_HOME: a case that names its own install directory
# runs a link to the tool from a folder without one.
use_tool_outside_install_tree() {
    local alone=$root/tool/${binary##*/}
    mkdir -p "$root/tool"
    ln "$binary" "$alone" 2>/dev/null || cp "$binary" "$alone" || return 1
    binary=$alone
}

run_case() {
    local case_dir=$1
    prepare_case "$case_dir"
    local -a args
    read_lines "$case_dir/args" args
    run_tool "${args[@]}"

    local failed=0
    check_stream stdout "$case_dir" || failed=1
    check_stream stderr "$case_dir" || failed=1
    check_status "$case_dir" || failed=1
    check_entries "$case_dir" || failed=1
    return $failed
}

run_diagnostic() {
    local fixture=$1 code=$2 line=$3
    cp "$fixture" "$work/"
    run_tool "$(basename "$fixture")"

    local code_line='' location_line='' text
    while IFS= read -r text; do
        [[ $text == '  🚨 [ '* ]] && code_line=$text
        [[ $text == *'📍 இடம்'* ]] && location_line=$text
    done <"$root/stdout"

    local failed=0
    if [[ $status != 1 ]]; then
        problem "exit status: expected 1, got $status"; failed=1
    fi
    if [[ $code_line != "  🚨 [ ${ESC}[1;93m${code}${ESC}[0m ] :: "* ]]; then
        problem "no report with code $code"; failed=1
    fi
    if [[ $location_line != *": வரி $line" ]]; then
        problem "no report at line $line"; failed=1
    fi
    ((failed)) && show_output
    return $failed
}

# What follows the console banner in $1: the lines after its closing rule and
# the empty line below it. Prints nothing and fails when there is no banner.
after_banner() {
    local file=$1
    local rule_line
    rule_line=$(grep -n -m1 -F -x -- "$BANNER_RULE" "$file" | cut -d: -f1)
    [[ -n $rule_line ]] || return 1
    tail -n +"$((rule_line + 2))" "$file"
}

# The program's own output, banner removed, into $root/program_stdout; the
# whole output when there is no banner, so that the difference shows it.
program_output_after_banner() {
    if ! after_banner "$root/stdout" >"$root/program_stdout"; then
        problem 'no console banner before the program output'
        cp "$root/stdout" "$root/program_stdout"
        return 1
    fi
}

# The program's own standard input: its stdin file, or nothing.
program_input() {
    local program_dir=$1
    run_stdin=/dev/null
    [[ -f $program_dir/stdin ]] && run_stdin=$program_dir/stdin
    return 0
}

# In-process: ஞவ program.இர்வம் ARGS… prints the banner, then the program's output.
run_program_in_process() {
    local program_dir=$1
    local -a args
    read_lines "$program_dir/args" args
    program_input "$program_dir"
    run_tool "$PROGRAM_SOURCE" "${args[@]}"
    local failed=0
    program_output_after_banner || failed=1
    check_stream stdout "$program_dir" "$root/program_stdout" || failed=1
    check_stream stderr "$program_dir" || failed=1
    check_status "$program_dir" || failed=1
    return $failed
}

# Native: ஞவ -b program.இர்வம் must build ./program, which then runs with ARGS.
run_program_native() {
    local program_dir=$1
    run_tool -b "$PROGRAM_SOURCE"
    local built_output
    built_output=$(after_banner "$root/stdout")
    if [[ $status != 0 || -s $root/stderr || $built_output != "$BUILT_LINE" || ! -x $work/$PROGRAM_EXECUTABLE ]]; then
        problem "the native build failed (status $status)"
        show_output
        return 1
    fi
    local -a args
    read_lines "$program_dir/args" args
    program_input "$program_dir"
    run_in_work "./$PROGRAM_EXECUTABLE" "${args[@]}"
    local failed=0
    check_stream stdout "$program_dir" || failed=1
    check_stream stderr "$program_dir" || failed=1
    check_status "$program_dir" || failed=1
    return $failed
}

run_program() {
    local program_dir=$1 way=$2
    cp "$program_dir/$PROGRAM_SOURCE" "$work/"
    read_lines "$program_dir/env" case_env
    case $way in
        in_process) run_program_in_process "$program_dir" ;;
        native) run_program_native "$program_dir" ;;
        *) problem "unknown way: $way"; return 2 ;;
    esac
}

watched_alive() { kill -0 "$watched_pid" 2>/dev/null; }

# Polls until the command succeeds or the watched ஞவ has ended; fails after
# WATCH_PATIENCE seconds.
wait_until() {
    local deadline=$((SECONDS + WATCH_PATIENCE))
    until "$@"; do
        watched_alive || return 1
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

banner_shown() { grep -q -F -x -- "$BANNER_RULE" "$root/stdout"; }

# The watched process waits in its polling sleep: its kernel wait channel, or
# else its system call (nanosleep or clock_nanosleep), says so. Only where the
# kernel hides both does a pause much longer than the loop's first step stand in.
watcher_sleeping() {
    local waiting call
    waiting=$(cat "/proc/$watched_pid/wchan" 2>/dev/null) || waiting=0
    [[ $waiting != 0 && -n $waiting ]] && { [[ $waiting == *nanosleep* ]]; return; }
    call=$(cut -d' ' -f1 "/proc/$watched_pid/syscall" 2>/dev/null) || call=
    case $call in
        35 | 230) return 0 ;;
        [0-9]* | running) return 1 ;;
    esac
    sleep 1
}

rerun_lines() { grep -c -F '🔄' "$root/stdout"; }

# How often the watched process has given up the processor of its own accord:
# once for every sleep between its polls.
watcher_waits() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$watched_pid/status" 2>/dev/null || echo 0; }

# The watcher has ended a sleep begun after the count was taken, polled, and
# sleeps again: a change it should not see as one would have shown by now.
watcher_polled_since() { (($(watcher_waits) >= $1 + 2)) && watcher_sleeping; }

at_least_reruns() { (($(rerun_lines) >= $1)); }

output_as_expected() {
    cmp -s <(expected "$1/stdout") <(visible "$root/stdout")
}

# Puts every file of an edit folder in place by renaming a complete copy over
# it, so that the watcher never sees a half-written file.
apply_edit() {
    local edit_dir=$1 file relative
    while IFS= read -r -d '' file; do
        relative=${file#"$edit_dir"/}
        mkdir -p "$(dirname "$work/$relative")"
        cp "$file" "$root/staging"
        mv "$root/staging" "$work/$relative"
    done < <(find "$edit_dir" -type f -print0)
}

# Starts ஞவ watching, applies the edits one by one, each after the previous
# rerun has ended, and checks the whole output. Without a status file the
# tool must still be watching at the end.
run_watch() {
    local watch_dir=$1
    prepare_case "$watch_dir"
    local -a args
    read_lines "$watch_dir/args" args
    (cd "$work" && exec env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$root/tmp" "${case_env[@]}" \
        "$binary" "${args[@]}" </dev/null >"$root/stdout" 2>"$root/stderr") &
    watched_pid=$!

    wait_until banner_shown
    # The loop takes its first modification time after the banner, then
    # sleeps between its polls: an edit made before that read would be missed.
    wait_until watcher_sleeping
    local edits=0 edit_dir
    local -a edit_dirs
    mapfile -t edit_dirs < <(find "$watch_dir/edits" -mindepth 1 -maxdepth 1 -type d | sort -V)
    for edit_dir in "${edit_dirs[@]}"; do
        apply_edit "$edit_dir"
        edits=$((edits + 1))
        wait_until at_least_reruns "$edits"
        # Back in its polling sleep, the watcher has seen the round's child
        # end: only now may the next edit land, or the round could read it.
        wait_until watcher_sleeping
    done
    wait_until output_as_expected "$watch_dir"
    # One more poll of the watcher: a rerun that should not happen shows now.
    wait_until watcher_polled_since "$(watcher_waits)"

    if watched_alive; then
        kill "$watched_pid"
        wait "$watched_pid" 2>/dev/null
        status=watching
    else
        wait "$watched_pid"
        status=$?
    fi
    watched_pid=

    local failed=0 want=watching
    [[ -f $watch_dir/status ]] && want=$(<"$watch_dir/status")
    if [[ $status != "$want" ]]; then
        problem "at the end: expected $want, got $status"
        failed=1
    fi
    check_stream stdout "$watch_dir" || failed=1
    check_stream stderr "$watch_dir" || failed=1
    check_entries "$watch_dir" || failed=1
    return $failed
}

case $mode in
    case) run_case "$@" ;;
    diagnostic) run_diagnostic "$@" ;;
    program) run_program "$@" ;;
    watch) run_watch "$@" ;;
    *) problem "unknown mode: $mode"; exit 2 ;;
esac
