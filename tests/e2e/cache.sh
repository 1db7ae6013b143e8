#!/usr/bin/env bash
# The cache of compiled programs, fault by fault: each case makes a cached entry stale, damaged, raced or unwritable, and checks that the right program runs.
#
#   cache.sh BINARY CASE       CASE: one of the functions named case_* below, without the prefix
#
# Each case works in a folder of its own with a TMPDIR of its own, so its
# cache folder is its own. Exit 77 means the case cannot run here.
set -u

binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readonly binary
readonly case_name=$2
readonly ESC=$'\e'
readonly BANNER_RULE="${ESC}[90m  --------------------------------------------------------${ESC}[0m"
readonly ENTRY_PREFIX='சேமித்த_நிரல்-'
readonly PARTIAL_INFIX='.எழுதப்படுகிறது-'

root=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
work=$root/work
tmp=$root/tmp
cache=$tmp/Irvam_Cache
mkdir "$work" "$tmp"
failures=0
status=
# Runs ஞவ as this prefix says (setpriv for the read-only case run by root).
as_user=()

problem() {
    printf '%s\n' "$*" >&2
    failures=$((failures + 1))
}

# Runs ஞவ with the arguments in FOLDER (default: the work folder); the
# streams go to $root/stdout and $root/stderr.
run_in() {
    local folder=$1
    shift
    (cd "$folder" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$tmp" "${as_user[@]}" "$binary" "$@" \
        </dev/null >"$root/stdout" 2>"$root/stderr")
    status=$?
}
run() { run_in "$work" "$@"; }

# What the program printed: the console banner (up to its rule and the empty line after it) removed.
program_output() {
    awk -v rule="$BANNER_RULE" 'seen == 2 { print; next } seen == 1 { seen = 2; next } $0 == rule { seen = 1 }' "$1"
}

# Runs the source and checks the program's output, an empty error stream and status 0.
expect_run() {
    local want=$1
    shift
    run "$@"
    local got
    got=$(program_output "$root/stdout")
    [[ $got == "$want" ]] || problem "$*: printed '$got', expected '$want'"
    [[ -s $root/stderr ]] && problem "$*: wrote to standard error: $(head -c 300 "$root/stderr")"
    [[ $status == 0 ]] || problem "$*: status $status"
}

# The whole entries of the cache folder, one path a line.
entries() { find "$cache" -maxdepth 1 -type f -name "$ENTRY_PREFIX*" ! -name "*$PARTIAL_INFIX*" 2>/dev/null | sort; }
entry_count() { entries | grep -c . ; }
partial_count() { find "$cache" -maxdepth 1 -name "*$PARTIAL_INFIX*" 2>/dev/null | grep -c . ; }

# The entry that the last run made: the one path of the listing after the run that the listing before lacks.
new_entry() { comm -13 <(printf '%s\n' "$1") <(entries) | head -n 1; }

print_program() { printf 'அச்சிடு "%s"\n' "$1"; }

case_changed_source() {
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    local first
    first=$(entries)
    [[ $(entry_count) == 1 ]] || problem "the first run left $(entry_count) entries, not 1"
    local inode
    inode=$(stat -c %i "$first")
    # The same bytes again: the entry is read, not written anew.
    expect_run ஒன்று p.இர்வம்
    [[ $(stat -c %i "$first") == "$inode" ]] || problem "an unchanged program was compiled again"
    # One byte more, one letter other: each a program of its own.
    print_program ஒன்று >>"$work/p.இர்வம்"
    expect_run $'ஒன்று\nஒன்று' p.இர்வம்
    print_program இரண்டு >"$work/p.இர்வம்"
    expect_run இரண்டு p.இர்வம்
    [[ $(entry_count) == 3 ]] || problem "three sources left $(entry_count) entries"
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    [[ $(stat -c %i "$first") == "$inode" ]] || problem "the first program's entry was not used again"
}

case_changed_import() {
    printf 'நூஇறக்கி "நூல்"\nஅச்சிடு பெயர்()\n' >"$work/p.இர்வம்"
    printf 'நூஇறக்கி "உள்"\nசெயல் பெயர்():\n    திரும்பு "நூல் " கூட்டு உள்பெயர்()\n' >"$work/நூல்.இர்வம்"
    printf 'செயல் உள்பெயர்():\n    திரும்பு "அ"\n' >"$work/உள்.இர்வம்"
    expect_run 'நூல் அ' p.இர்வம்
    expect_run 'நூல் அ' p.இர்வம்
    # An edit two imports deep.
    printf 'செயல் உள்பெயர்():\n    திரும்பு "ஆ"\n' >"$work/உள்.இர்வம்"
    expect_run 'நூல் ஆ' p.இர்வம்
    # An edit of the file imported directly.
    printf 'நூஇறக்கி "உள்"\nசெயல் பெயர்():\n    திரும்பு "புதிய " கூட்டு உள்பெயர்()\n' >"$work/நூல்.இர்வம்"
    expect_run 'புதிய ஆ' p.இர்வம்
    # The same source in another folder finds that folder's files.
    mkdir "$root/வேறு"
    cp "$work/p.இர்வம்" "$root/வேறு/"
    printf 'செயல் பெயர்():\n    திரும்பு "வேறு நூல்"\n' >"$root/வேறு/நூல்.இர்வம்"
    run_in "$root/வேறு" p.இர்வம்
    [[ $(program_output "$root/stdout") == 'வேறு நூல்' ]] || problem "another folder's import: $(program_output "$root/stdout")"
    expect_run 'புதிய ஆ' p.இர்வம்
    # An import that is gone is reported as it would be without a cache.
    rm "$work/உள்.இர்வம்"
    run p.இர்வம்
    [[ $status == 1 ]] && grep -q 'ஞவ-' "$root/stdout" || problem "a missing import was not reported (status $status)"
}

case_changed_option() {
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    # A native build makes its own object code, not the in-process run's.
    run -b p.இர்வம் -o நிரல்
    [[ $status == 0 ]] || problem "the native build failed: $(head -c 300 "$root/stderr")"
    local built
    built=$(cd "$work" && ./நிரல்)
    [[ $built == ஒன்று ]] || problem "the native program printed '$built'"
    # A console program given the web option is refused, cached or not.
    run --வலை p.இர்வம்
    [[ $status == 1 ]] || problem "--வலை on a console program: status $status"
    grep -q ஒன்று "$root/stdout" && problem "--வலை ran the cached console program"
    # Program arguments are no option of the compilation: they reach the cached program.
    printf 'அச்சிடு எடு(வாதங்கள், 1)\n' >"$work/q.இர்வம்"
    expect_run அ q.இர்வம் அ
    expect_run ஆ q.இர்வம் ஆ
}

case_truncated_entry() {
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    local entry size
    entry=$(entries)
    size=$(stat -c %s "$entry")
    local keep
    for keep in $((size / 2)) $((size - 1)) 0 9; do
        truncate -s "$keep" "$entry"
        expect_run ஒன்று p.இர்வம்
        [[ $(stat -c %s "$entry") == "$size" ]] || problem "an entry cut to $keep bytes was not made whole again"
    done
}

case_foreign_entry() {
    print_program ஒன்று >"$work/a.இர்வம்"
    print_program இரண்டு >"$work/b.இர்வம்"
    local before a b
    expect_run ஒன்று a.இர்வம்
    a=$(entries)
    before=$a
    expect_run இரண்டு b.இர்வம்
    b=$(new_entry "$before")
    cp "$a" "$root/a.saved"
    # Another program's whole entry under this program's name.
    cp "$b" "$a"
    expect_run ஒன்று a.இர்வம்
    # One changed byte in the middle of the object code.
    local size
    size=$(stat -c %s "$a")
    printf '\x5a' | dd of="$a" bs=1 seek=$((size / 2)) conv=notrunc status=none
    expect_run ஒன்று a.இர்வம்
    # Bytes of no entry at all, and a folder in the entry's place.
    head -c 5000 /dev/urandom >"$a"
    expect_run ஒன்று a.இர்வம்
    rm "$a"
    mkdir "$a"
    expect_run ஒன்று a.இர்வம்
    rmdir "$a"
    expect_run ஒன்று a.இர்வம்
    expect_run இரண்டு b.இர்வம்
}

# A program long enough that its entry takes a while to write.
write_long_program() {
    awk -v n="$2" 'BEGIN { print "x = 0"; for (i = 1; i <= n; i++) print "x = x கூட்டு " i; print "அச்சிடு x" }' >"$1"
}

case_two_runs_at_once() {
    write_long_program "$work/p.இர்வம்" 3000
    local want=$((3000 * 3001 / 2))
    local round i
    for round in 1 2; do
        rm -rf "$cache"
        local pids=()
        for i in 1 2 3 4; do
            (cd "$work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$tmp" "$binary" p.இர்வம் \
                </dev/null >"$root/out$i" 2>"$root/err$i"; echo $? >"$root/status$i") &
            pids+=($!)
        done
        wait "${pids[@]}"
        for i in 1 2 3 4; do
            [[ $(program_output "$root/out$i") == "$want" && ! -s $root/err$i && $(<"$root/status$i") == 0 ]] ||
                problem "round $round, run $i: '$(program_output "$root/out$i")' status $(<"$root/status$i") $(head -c 200 "$root/err$i")"
        done
        [[ $(entry_count) == 1 ]] || problem "round $round: $(entry_count) entries after four runs of one program"
        [[ $(partial_count) == 0 ]] || problem "round $round: partial entries left behind"
    done
    # While one run writes an entry, others read the same name.
    print_program ஒன்று >"$work/q.இர்வம்"
    local pids=()
    for i in 1 2 3 4 5 6; do
        (cd "$work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$tmp" "$binary" q.இர்வம் \
            </dev/null >"$root/out$i" 2>"$root/err$i") &
        pids+=($!)
    done
    wait "${pids[@]}"
    for i in 1 2 3 4 5 6; do
        [[ $(program_output "$root/out$i") == ஒன்று && ! -s $root/err$i ]] || problem "short run $i: $(program_output "$root/out$i")"
    done
}

case_read_only_folder() {
    # Permissions do not bind root: the case then runs as the user nobody.
    if [[ $(id -u) == 0 ]]; then
        command -v setpriv >/dev/null || exit 77
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        chown -R 65534:65534 "$root"
        chmod 755 "$root"
    fi
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    [[ $(entry_count) == 1 ]] || problem "no entry was written"
    chmod 500 "$cache"
    # Read from a folder that cannot be written.
    expect_run ஒன்று p.இர்வம்
    # A new program runs, unkept and without a word about it.
    print_program இரண்டு >"$work/p.இர்வம்"
    expect_run இரண்டு p.இர்வம்
    expect_run இரண்டு p.இர்வம்
    [[ $(entry_count) == 1 ]] || problem "a read-only folder gained an entry"
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
}

# A cached run prints, fails and ends exactly as the first run did.
case_rerun_behaves_as_first_run() {
    local program
    for program in 'அச்சிடு "முன்"\nப = [1, 2]\nஅச்சிடு எடு(ப, 5)\nஅச்சிடு "பின்"\n' \
                   'அச்சிடு "முன்"\nவெளியேறு(3)\n' \
                   'அச்சிடு "அ"\nx = 0\nஅச்சிடு 5 வகு x\n'; do
        rm -rf "$cache"
        printf "$program" >"$work/p.இர்வம்"
        run p.இர்வம் ஒரு வாதம்
        cp "$root/stdout" "$root/first.out"
        cp "$root/stderr" "$root/first.err"
        local first_status=$status
        run p.இர்வம் ஒரு வாதம்
        cmp -s "$root/stdout" "$root/first.out" || problem "$program: the cached run printed otherwise"
        cmp -s "$root/stderr" "$root/first.err" || problem "$program: the cached run's errors differ"
        [[ $status == "$first_status" ]] || problem "$program: status $first_status, then $status"
        [[ $(entry_count) == 1 ]] || problem "$program: not cached"
    done
    # A source with a diagnostic is never kept, and is reported every time.
    rm -rf "$cache"
    printf 'அச்சிடு "அ"\nசெயல் (\n' >"$work/p.இர்வம்"
    local round
    for round in 1 2; do
        run p.இர்வம்
        [[ $status == 1 ]] && grep -q 'ஞவ-' "$root/stdout" || problem "round $round: no diagnostic (status $status)"
    done
    [[ $(entry_count) == 0 ]] || problem "a source with a diagnostic was cached"
}

declare -F "case_$case_name" >/dev/null || { echo "no case $case_name" >&2; exit 2; }
"case_$case_name"
exit $((failures > 0))
