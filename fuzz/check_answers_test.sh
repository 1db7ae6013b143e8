#!/usr/bin/env bash
# Checks check_answers.awk: a sound answer passes, a wrong, missing or twice-printed one fails.
set -u
checker=$(dirname "$(realpath "$0")")/check_answers.awk
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

failures=0
# case: what the program's answer comment allows, the output after the marker, and the checker's status.
expect() {
    local allowed=$1 output=$2 status=$3
    # "¦ஃ≡7 " in the allowed answers starts the next round's comment.
    printf 'அச்சிடு "≡7"\nஃ≡7 %s\n' "${allowed//¦ஃ≡7 /$'\n'ஃ≡7 }" >"$work/program"
    printf '%b' "$output" >"$work/output"
    LC_ALL=C awk -f "$checker" "$work/program" "$work/output" >/dev/null
    local got=$?
    if [[ $got != "$status" ]]; then
        echo "allowed '$allowed', output '$output': status $got, expected $status"
        failures=$((failures + 1))
    fi
}

expect '-2.500000' 'முன்\n≡7\n-2.500000\nபின்\n' 0
expect '-2.500000' '≡7\n-139623858716728\n' 1
expect '-1 ¦ ஞவ-303…' '≡7\n-1\n' 0
expect '-1 ¦ ஞவ-303…' '≡7\nஞவ-303: எண்கள் அல்லாதவற்றின் மீது கணக்கு செய்ய முடியாது (Type Mismatch)!\n' 0
expect '-1 ¦ ஞவ-303…' '≡7\nஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n' 1
expect 'ஞவ-303…' '≡7\nஅ ஞவ-303\n' 1
expect '[1, அ]' '≡7\n[1, அ]\n' 0
expect '[1, அ]' '≡7\n[1, அ] \n' 1
# The marker missing, printed without its value at the end, or printed twice.
expect 'மெய்' 'மெய்\n' 1
expect 'மெய்' '≡7\n' 1
expect 'மெய்' '≡7\nமெய்\n≡7\nமெய்\n' 1

# A marker printed in every round of a loop: one comment a round, in order.
expect '1¦ஃ≡7 2' '≡7\n1\n≡7\n2\n' 0
expect '1¦ஃ≡7 2' '≡7\n2\n≡7\n1\n' 1
expect '1¦ஃ≡7 2' '≡7\n1\n' 1

((failures)) && exit 1
echo "the answer checker tells sound answers from wrong ones"
