#!/usr/bin/env bash
# The end-to-end runner: runs ஞவ in a fresh folder and checks what it printed and returned.
#
#   run.sh case BINARY CASE_DIR                  compare with the case's expected files
#   run.sh diagnostic BINARY FIXTURE CODE LINE   check the code and line of a report
#
# The case format is described in README.md beside this file.
set -u

readonly ESC=$'\e'
readonly QUOTE_MARK='@QUOTE@'
readonly WORKDIR_MARK='@WORKDIR@'

mode=$1
binary=$2
shift 2

root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
work=$root/work
mkdir "$work"
status=

problem() { printf '%s\n' "$*" >&2; }

# Runs the tool in the work folder. The install-directory variables are
# dropped so that a developer's own setting cannot change the outcome.
run_tool() {
    (cd "$work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 \
        "$binary" "$@" </dev/null >"$root/stdout" 2>"$root/stderr")
    status=$?
}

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

check_stream() {
    local name=$1 case_dir=$2
    diff -u --label "expected $name" --label "actual $name" \
        <(expected "$case_dir/$name") <(visible "$root/$name") >&2
}

run_case() {
    local case_dir=$1
    [[ -d $case_dir/files ]] && cp -R "$case_dir/files/." "$work/"

    local -a args=()
    local line
    if [[ -f $case_dir/args ]]; then
        while IFS= read -r line || [[ -n $line ]]; do
            args+=("${line//"$WORKDIR_MARK"/$work}")
        done <"$case_dir/args"
    fi
    run_tool "${args[@]}"

    local failed=0
    check_stream stdout "$case_dir" || failed=1
    check_stream stderr "$case_dir" || failed=1
    local want=0
    [[ -f $case_dir/status ]] && want=$(<"$case_dir/status")
    if [[ $status != "$want" ]]; then
        problem "exit status: expected $want, got $status"
        failed=1
    fi
    return $failed
}

show_output() {
    problem '--- stdout'; visible "$root/stdout" >&2
    problem '--- stderr'; visible "$root/stderr" >&2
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

case $mode in
    case) run_case "$@" ;;
    diagnostic) run_diagnostic "$@" ;;
    *) problem "unknown mode: $mode"; exit 2 ;;
esac
