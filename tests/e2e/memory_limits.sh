#!/usr/bin/env bash
# One row of the address-space table: every program of memory_limits/ (a greeting, a text that doubles, a chain
# of instances whose constructor finds no memory), run under a limit on address space,
# prints its whole output (NAME.stdout, status 0) or what it printed before and then the ஞவ-382 line
# (status 1), in-process and native alike; never a signal.
#
#   memory_limits.sh BINARY PROGRAMS_DIR WAY MEGABYTES      WAY in_process or native
set -u
binary=$1
programs=$2
way=$3
limit=$(( $4 * 1000 * 1000 ))

readonly OUT_OF_MEMORY='🚨 ஞவ-382: மெமரி பற்றாக்குறை (Out of Memory)!'
# The console banner of an in-process run ends with this grey rule and an empty line.
readonly BANNER_RULE=$'\e[90m  --------------------------------------------------------\e[0m'

root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
mkdir "$root/tmp"
failed=0

# What the program printed: an in-process run's output after the banner.
program_output() {
    if [[ $way == in_process ]]; then
        awk -v rule="$BANNER_RULE" 'seen > 1 { print } seen == 1 { seen = 2; if ($0 != "") print } $0 == rule && !seen { seen = 1 }' "$1"
    else
        cat "$1"
    fi
}

for source in "$programs"/*.இர்வம்; do
    name=$(basename "$source" .இர்வம்)
    expected=$(cat "${source%.இர்வம்}.stdout")
    work=$root/$name
    mkdir "$work"
    cp "$source" "$work/program.இர்வம்"
    command=("$binary" program.இர்வம்)
    if [[ $way == native ]]; then
        (cd "$work" && TMPDIR="$root/tmp" "$binary" -b program.இர்வம் -o program >/dev/null 2>&1) || {
            echo "$name: the native build failed"; failed=1; continue; }
        command=(./program)
    fi
    (cd "$work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$root/tmp" \
        prlimit --as="$limit" "${command[@]}" </dev/null >"$root/stdout" 2>"$root/stderr")
    status=$?
    printed=$(program_output "$root/stdout")
    if (( status == 0 )) && [[ $printed == "$expected" ]]; then
        continue
    fi
    # The line ends the output (the code area's failure reports it on the error stream, before any output).
    before=${printed%"$OUT_OF_MEMORY"}
    if (( status == 1 )) && [[ $printed != "$before" || $(tail -n 1 "$root/stderr") == "$OUT_OF_MEMORY" ]] &&
        [[ $expected == "${before%$'\n'}"* ]]; then
        continue
    fi
    echo "$name ($way, ${4} MB): status $status, expected the whole output or ஞவ-382 with status 1"
    echo "--- stdout"; cat "$root/stdout"; echo "--- stderr"; cat "$root/stderr"
    failed=1
done
exit $failed
