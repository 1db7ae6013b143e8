#!/usr/bin/env bash
# A watch round that does not end by itself: a save replaces it, and ending the watcher ends it with everything
# it started, except a job the program deliberately put in a session of its own.
#
#   watch_rounds.sh BINARY CASE    CASE: one of the functions named case_* below, without the prefix
set -u

binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readonly binary
readonly case_name=$2
readonly ESC=$'\e'
readonly BANNER_RULE="${ESC}[90m  --------------------------------------------------------${ESC}[0m"
# Seconds to wait for something a watching ஞவ should do before the case fails.
readonly PATIENCE=40

# Job control: the watcher gets a process group of its own, as at a terminal,
# and SIGINT is not ignored in it as in a plain background job.
set -m
root=$(mktemp -d) || exit 1
watcher=
groups=()
group=
detached=
cleanup() {
    [[ -n $watcher ]] && kill -KILL "$watcher" 2>/dev/null
    local group
    for group in "${groups[@]}"; do kill -KILL -- "-$group" 2>/dev/null; done
    [[ -n $detached ]] && kill -KILL "$detached" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
work=$root/work
mkdir "$work" "$root/tmp"
failures=0

problem() {
    printf '%s\n' "$*" >&2
    failures=$((failures + 1))
}

# Polls until the command succeeds; fails after PATIENCE seconds.
wait_until() {
    local deadline=$((SECONDS + PATIENCE))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

watcher_alive() { kill -0 "$watcher" 2>/dev/null; }
banner_shown() { grep -q -F -x -- "$BANNER_RULE" "$root/stdout"; }
printed() { grep -q -F -x -- "$1" "$root/stdout"; }

# The watcher waits between polls in nanosleep (no round running): the first
# modification time has been read, so a save now counts.
watcher_idle() {
    local waiting
    waiting=$(cat "/proc/$watcher/wchan" 2>/dev/null) || return 1
    [[ $waiting == *nanosleep* ]]
}

# Saves the program whole under the watched name.
save() {
    printf '%s\n' "$@" >"$root/staged"
    mv "$root/staged" "$work/app.இர்வம்"
}

# Starts ஞவ watching app.இர்வம் (which the watch does not run before a save), and waits until it is idle.
start_watcher() {
    save 'அச்சிடு "தொடக்கத்தில் ஓடாது"'
    (cd "$work" && exec env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$root/tmp" \
        "$binary" --கண்காணி app.இர்வம் </dev/null >"$root/stdout" 2>"$root/stderr") &
    watcher=$!
    wait_until banner_shown && wait_until watcher_idle || problem "the watcher did not start watching"
}

# The running round's process: the watcher's child.
round_process() { ps -o pid= --ppid "$watcher" | awk 'NR == 1 { print $1 }'; }
group_of() { ps -o pgid= -p "$1" | tr -d ' '; }
# The processes of a group, zombies too.
group_members() { ps -e -o pgid=,pid=,comm= | awk -v group="$1" '$1 == group'; }
group_gone() { [[ -z $(group_members "$1") ]]; }
group_runs_sleep() { group_members "$1" | awk '$3 == "sleep" { found = 1 } END { exit !found }'; }

# The process group of the round now running, into $group: a group of its
# own, apart from the watcher's.
round_group() {
    local round
    group=
    round=$(round_process)
    [[ -n $round ]] || { problem "no round is running"; return 1; }
    group=$(group_of "$round")
    groups+=("$group")
    [[ $group == "$round" ]] || problem "the round $round is not the leader of a group of its own (group $group)"
    [[ $group != "$(group_of "$watcher")" ]] || problem "the round runs in the watcher's own group"
}

# A round that loops for ever is replaced by the next save, which runs.
case_save_ends_endless_round() {
    start_watcher
    # Its output waits in its buffer; the file it writes says that it runs.
    save 'அச்சிடு "ஒன்று"' 'கோப்பு_எழுது("ஓடுகிறது.txt", "ஆம்")' 'சுற்று மெய்:' '    அ = 1'
    wait_until test -s "$work/ஓடுகிறது.txt" || { problem "the first round did not run"; return; }
    round_group || return
    local first=$group
    save 'அச்சிடு "இரண்டு"'
    wait_until printed இரண்டு || problem "a save during an endless round did not run"
    wait_until group_gone "$first" || problem "the endless round still runs: $(group_members "$first")"
    watcher_alive || problem "the watcher ended"
    local lines
    lines=$(awk -v rule="$BANNER_RULE" 'seen { print } $0 == rule { seen = 1 }' "$root/stdout")
    [[ $lines == $'\n\n🔄 மாற்றம் கண்டறியப்பட்டது! மறுதொகுப்பு செய்யப்படுகிறது...\n\n🔄 மாற்றம் கண்டறியப்பட்டது! மறுதொகுப்பு செய்யப்படுகிறது...\nஇரண்டு' ]] ||
        problem "the output after the banner differs: $lines"
    [[ -s $root/stderr ]] && problem "standard error: $(head -c 300 "$root/stderr")"
}

# A signal to the watcher's process alone: the round and the commands it
# started end with it; a job in a session of its own does not.
ends_with_signal() {
    local signal=$1 want_status=$2
    start_watcher
    save 'கட்டளை("setsid sh -c '"'"'echo $$ >detached.pid; exec sleep 303'"'"' </dev/null >/dev/null 2>&1 &")' \
        'கட்டளை("sleep 302")'
    wait_until test -s "$work/detached.pid" || { problem "the round did not start its detached job"; return; }
    detached=$(<"$work/detached.pid")
    round_group || return
    wait_until group_runs_sleep "$group" || problem "the round's command did not start"
    kill "-$signal" "$watcher"
    wait "$watcher"
    local status=$?
    watcher=
    [[ $status == "$want_status" ]] || problem "the watcher ended with $status, not $want_status"
    wait_until group_gone "$group" || problem "the round's processes outlived the watcher: $(group_members "$group")"
    kill -0 "$detached" 2>/dev/null || problem "the job the program detached was ended too"
}

case_sigterm_ends_round() { ends_with_signal TERM 143; }
case_sigint_ends_round() { ends_with_signal INT 130; }

declare -F "case_$case_name" >/dev/null || { echo "unknown case: $case_name" >&2; exit 2; }
"case_$case_name"
((failures == 0)) || { echo "--- stdout"; cat "$root/stdout"; echo "--- stderr"; cat "$root/stderr"; } >&2
exit $((failures > 0))
