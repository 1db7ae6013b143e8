#!/usr/bin/env bash
# The cache of compiled programs, fault by fault: each case makes a cached entry stale, damaged, raced or unwritable, and checks that the right program runs.
#
#   cache.sh BINARY CASE [ARG]   CASE: one of the functions named case_* below, without the prefix;
#                                ARG: what the case takes (unusable_folder: the folder's state)
#
# Each case works in a folder of its own with a TMPDIR of its own, so its
# cache folder is its own. Exit 77 means the case cannot run here.
set -u

binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readonly binary
readonly case_name=$2
readonly case_arg=${3:-}
source "$(dirname "$0")/large_program.sh"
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

# ---- Other local users: the cache folder is a speed-up, never a condition, and never theirs ----

readonly KEY_HEX_DIGITS=64
# Generous safety limit for one run; a run that blocks is a fault, and the
# limit only keeps it from holding the suite.
readonly RUN_LIMIT=60

# The key of an entry: the end of its name.
key_of() { local name=${1##*/}; printf '%s' "${name: -$KEY_HEX_DIGITS}"; }

# Writes to OUT the entry FROM re-keyed to KEY with a new checksum: an entry
# another user could make, since neither key nor checksum is a secret.
rekey_entry() {
    python3 - "$1" "$2" "$3" <<'PY'
import sys
source, key, out = sys.argv[1], sys.argv[2].encode(), sys.argv[3]
data = bytearray(open(source, 'rb').read())
old = source.rsplit('-', 1)[1][-64:].encode()
at = data.index(old)
data[at:at + len(old)] = key
P1, P2, P3, P4, P5 = 11400714785074694791, 14029467366897019727, 1609587929392839161, 9650029242287828579, 2870177450012600261
M = (1 << 64) - 1
rotl = lambda x, r: ((x << r) | (x >> (64 - r))) & M
word = lambda b, i, n: int.from_bytes(b[i:i + n], 'little')
def rnd(acc, value):
    return (rotl((acc + value * P2) & M, 31) * P1) & M
def xxh64(b):
    n, i = len(b), 0
    if n >= 32:
        v = [(P1 + P2) & M, P2, 0, (-P1) & M]
        while i + 32 <= n:
            v = [rnd(v[j], word(b, i + 8 * j, 8)) for j in range(4)]
            i += 32
        h = (rotl(v[0], 1) + rotl(v[1], 7) + rotl(v[2], 12) + rotl(v[3], 18)) & M
        for x in v:
            h = ((h ^ rnd(0, x)) * P1 + P4) & M
    else:
        h = P5
    h = (h + n) & M
    while i + 8 <= n:
        h = (rotl(h ^ rnd(0, word(b, i, 8)), 27) * P1 + P4) & M
        i += 8
    if i + 4 <= n:
        h = (rotl(h ^ ((word(b, i, 4) * P1) & M), 23) * P2 + P3) & M
        i += 4
    while i < n:
        h = (rotl(h ^ ((b[i] * P5) & M), 11) * P1) & M
        i += 1
    h ^= h >> 33; h = (h * P2) & M; h ^= h >> 29; h = (h * P3) & M; h ^= h >> 32
    return h
if xxh64(bytes(open(source, 'rb').read()[:-8])) != word(open(source, 'rb').read(), len(data) - 8, 8):
    sys.exit('the checksum is not the one this helper computes')
data[-8:] = xxh64(bytes(data[:-8])).to_bytes(8, 'little')
open(out, 'wb').write(data)
PY
}

# Makes $root/planted: the entry of a program printing "நடப்பட்டது", re-keyed
# to the entry VICTIM_ENTRY; checks that it runs when it is the user's own, so
# that a case passing over it shows a check, not a broken entry.
make_planted_entry() {
    local victim_entry=$1 saved=$root/victim.saved before
    cp "$victim_entry" "$saved"
    print_program நடப்பட்டது >"$work/planted.இர்வம்"
    before=$(entries)
    expect_run நடப்பட்டது planted.இர்வம்
    rekey_entry "$(new_entry "$before")" "$(key_of "$victim_entry")" "$root/planted" || exit 1
    cp "$root/planted" "$victim_entry"
    run p.இர்வம்
    [[ $(program_output "$root/stdout") == நடப்பட்டது ]] || { echo "the re-keyed entry does not run" >&2; exit 1; }
    cp "$saved" "$victim_entry"
}

# A FIFO where the entry should be is passed over (a plain open would wait for
# a writer for ever) and replaced by the entry.
case_fifo_entry() {
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    local entry
    entry=$(entries)
    rm "$entry"
    mkfifo "$entry"
    (cd "$work" && TMPDIR="$tmp" timeout "$RUN_LIMIT" "$binary" p.இர்வம் </dev/null >/dev/null 2>&1)
    [[ $? == 0 ]] || problem "a FIFO in place of the entry held or failed the run"
    [[ -f $entry && ! -p $entry ]] || problem "the FIFO was not replaced by an entry"
    expect_run ஒன்று p.இர்வம்
}

# An entry with this program's key that another user owns is never run.
case_foreign_owner_entry() {
    [[ $(id -u) == 0 ]] || exit 77
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    local entry
    entry=$(entries)
    make_planted_entry "$entry"
    cp "$root/planted" "$entry"
    chown 65534:65534 "$entry"
    expect_run ஒன்று p.இர்வம்
}

# Makes the user OTHER_USER for this case (removed when it ends): another local user.
make_other_user() {
    local attempt
    command -v useradd >/dev/null && command -v setpriv >/dev/null || exit 77
    other_user=irvam_$$
    # useradd waits for nobody: another test may hold the account files a moment.
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        useradd --no-create-home --shell /usr/sbin/nologin "$other_user" 2>/dev/null && break
        sleep 0.5
    done
    id "$other_user" >/dev/null 2>&1 || { echo "cannot make a second user" >&2; exit 1; }
    trap remove_other_user EXIT
    chmod 755 "$root"
}
# The user goes last: userdel refuses a user whose process still runs.
racer=
remove_other_user() {
    [[ -n $racer ]] && kill "$racer" 2>/dev/null && wait "$racer" 2>/dev/null
    userdel "$other_user" 2>/dev/null
    chmod -R u+w "$root" 2>/dev/null
    rm -rf "$root"
}
# exec: a job started with it in the background is the other user's process itself.
as_other() { exec setpriv --reuid="$other_user" --regid="$other_user" --clear-groups "$@"; }

# The cache folder cannot be had (STATE): the in-process run, the native build
# and the web build each still work, and nothing of another user is touched.
case_unusable_folder() {
    print_program ஒன்று >"$work/p.இர்வம்"
    printf 'வலைதளம் கடை(\n    தலைமை(இணைய_தலைப்பு: "கடை")\n    குமரி()\n    வரையறை(\n        எண் = 1\n    )\n)\n' \
        >"$work/w.இர்வம்"
    local check_planted=false want=ஒன்று
    case $case_arg in
    planted)
        # In a shared temporary folder another user takes both names first.
        chmod 1777 "$tmp"
        if [[ $(id -u) == 0 ]]; then
            make_other_user
            (as_other mkdir "$cache")
            (as_other touch "$cache-0")
        else
            # Without a second user: the same names, unusable the same way.
            mkdir -m 777 "$cache"
            touch "$cache-$(id -u)"
        fi
        check_planted=true
        ;;
    missing_tmpdir)
        rmdir "$tmp"
        ;;
    read_only)
        if [[ $(id -u) == 0 ]]; then
            as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
            chown -R 65534:65534 "$root"
            chmod 755 "$root"
        fi
        expect_run ஒன்று p.இர்வம்
        chmod 500 "$cache"
        want=இரண்டு
        print_program $want >"$work/p.இர்வம்"
        ;;
    *) echo "no folder state $case_arg" >&2; exit 2 ;;
    esac
    expect_run "$want" p.இர்வம்
    expect_run "$want" p.இர்வம்
    run -b p.இர்வம் -o நிரல்
    [[ $status == 0 ]] || problem "the native build failed: $(head -c 300 "$root/stderr")"
    [[ $(cd "$work" && ./நிரல்) == "$want" ]] || problem "the native program printed otherwise"
    run --வலை -b w.இர்வம்
    [[ $status == 0 && -s $work/வெளியீடு/index.wasm ]] || problem "the web build failed: status $status $(head -c 300 "$root/stderr")"
    if $check_planted; then
        [[ -d $cache && -z $(ls -A "$cache") && -f $cache-$(id -u) && ! -s $cache-$(id -u) ]] ||
            problem "the other user's folder or file was changed"
    fi
    [[ -z $(find "$tmp" -maxdepth 1 -name 'Irvam_Build-*' 2>/dev/null) ]] || problem "a build left its own folder behind"
}

# In a temporary folder that everyone may write and that lacks the sticky bit,
# another user keeps exchanging this user's checked cache folder with a link
# to a folder of its own, and with that folder itself, which holds an entry
# re-keyed to this program's key: the planted entry never runs.
case_exchange_race() {
    [[ $(id -u) == 0 ]] || exit 77
    local runs=200
    print_program ஒன்று >"$work/p.இர்வம்"
    expect_run ஒன்று p.இர்வம்
    local entry
    entry=$(entries)
    make_planted_entry "$entry"
    make_other_user
    chmod 777 "$tmp"
    local theirs=$tmp/theirs
    (as_other mkdir "$theirs")
    (as_other cp "$root/planted" "$theirs/${entry##*/}")
    (as_other ln -s theirs "$tmp/link")
    # The other user's loop, in the system's Python (one in root's home would be
    # out of its reach): says it has begun once its first exchange is done.
    local python
    python=$(PATH=/usr/bin:/bin command -v python3) || exit 77
    (as_other "$python" - "$tmp") <<'PY' &
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
AT_FDCWD, RENAME_EXCHANGE = -100, 2
tmp = sys.argv[1]
cache = os.path.join(tmp, 'Irvam_Cache').encode()
partners = [os.path.join(tmp, name).encode() for name in ('link', 'theirs')]
started = False
while True:
    for partner in partners:
        for _ in range(2):
            libc.renameat2(AT_FDCWD, cache, AT_FDCWD, partner, RENAME_EXCHANGE)
        if not started:
            open(os.path.join(tmp, 'started'), 'w').close()
            started = True
PY
    racer=$!
    while [[ ! -e $tmp/started ]]; do
        kill -0 "$racer" 2>/dev/null || { problem "the other user's loop did not start"; return; }
        sleep 0.05
    done
    local i planted=0 other=0
    for ((i = 0; i < runs; i++)); do
        run p.இர்வம்
        case $(program_output "$root/stdout") in
        ஒன்று) ;;
        நடப்பட்டது) planted=$((planted + 1)) ;;
        *) other=$((other + 1)) ;;
        esac
    done
    kill "$racer"
    wait "$racer" 2>/dev/null
    racer=
    [[ $planted == 0 ]] || problem "the other user's entry ran in $planted of $runs runs"
    [[ $other == 0 ]] || problem "$other of $runs runs printed something else: $(head -c 300 "$root/stderr")"
}

# ---- Builds killed on the way: what they leave is counted, and goes once old ----

readonly OBJECT_NAMES=('நிரல்_இயந்திரம்-??????.o' 'இயக்க_உதவிகள்-??????.o')

both_objects_in() { [[ -n $(find "$1" -maxdepth 1 -name "${OBJECT_NAMES[0]}") && -n $(find "$1" -maxdepth 1 -name "${OBJECT_NAMES[1]}" -size +0) ]]; }

# Starts a native build and kills it with SIGKILL once both its objects are
# in a folder of the temporary directory: the one given, or the build's own
# folder when the argument is empty. A build that ends first is tried again.
kill_build_when_objects_exist() {
    local folder=$1 attempt builder deadline
    for ((attempt = 0; attempt < 10; attempt++)); do
        (cd "$work" && exec env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$tmp" "$binary" -b big.இர்வம் \
            </dev/null >/dev/null 2>&1) &
        builder=$!
        deadline=$((SECONDS + RUN_LIMIT))
        while kill -0 "$builder" 2>/dev/null && ((SECONDS < deadline)); do
            local where=$folder
            [[ -z $where ]] && where=$(find "$tmp" -maxdepth 1 -name 'Irvam_Build-*' | head -n 1)
            if [[ -n $where ]] && both_objects_in "$where"; then
                kill -KILL "$builder"
                wait "$builder" 2>/dev/null
                return 0
            fi
        done
        kill -KILL "$builder" 2>/dev/null
        wait "$builder" 2>/dev/null
    done
    problem "no build was caught with its objects written"
    return 1
}

# Sets every file and folder under the paths back by ten minutes.
age() { find "$@" -exec touch -h -d '10 minutes ago' {} +; }

# A native build killed with SIGKILL leaves its objects (in the cache folder,
# or in a build folder of its own when there is no usable cache folder); the
# next store (or, without a cache folder, the next build) removes them once
# they are older than a few minutes, and leaves younger ones and any build
# folder that holds files of other names.
case_killed_build_leftovers() {
    # Its machine code takes a while to make, so that its build can be caught mid-way.
    write_large_program "$work/big.இர்வம்" 300
    local leftovers
    case $case_arg in
    cache_folder)
        mkdir -m 700 "$cache"
        kill_build_when_objects_exist "$cache" || return
        leftovers=$cache
        ;;
    build_folder)
        # No cache folder to be had: both names are taken by files.
        touch "$cache" "$cache-$(id -u)"
        kill_build_when_objects_exist "" || return
        leftovers=$(find "$tmp" -maxdepth 1 -name 'Irvam_Build-*')
        # A build folder that holds something else is never emptied.
        mkdir -m 700 "$tmp/Irvam_Build-kept00"
        cp "$leftovers/"* "$tmp/Irvam_Build-kept00/"
        touch "$tmp/Irvam_Build-kept00/மற்றவை.txt"
        age "$tmp/Irvam_Build-kept00"
        ;;
    *) echo "no leftover place $case_arg" >&2; exit 2 ;;
    esac
    age "$leftovers"
    print_program புதியது >"$work/p.இர்வம்"
    if [[ $case_arg == cache_folder ]]; then
        # A build killed a moment ago: its object stays.
        cp "$(find "$cache" -name "${OBJECT_NAMES[0]}")" "$cache/நிரல்_இயந்திரம்-young1.o"
        expect_run புதியது p.இர்வம்
    else
        # No cache, so nothing is stored: the next build clears up.
        run -b p.இர்வம் -o நிரல்
        [[ $status == 0 ]] || problem "the next build failed: $(head -c 300 "$root/stderr")"
    fi
    case $case_arg in
    cache_folder)
        [[ -z $(find "$cache" -name "${OBJECT_NAMES[1]}") && $(find "$cache" -name "${OBJECT_NAMES[0]}") == *young1.o ]] ||
            problem "the killed build's objects were kept: $(ls -A "$cache")"
        [[ $(entry_count) == 1 ]] || problem "the new program was not stored"
        ;;
    build_folder)
        [[ ! -e $leftovers ]] || problem "the killed build's folder was kept: $(ls -A "$leftovers")"
        [[ -f $tmp/Irvam_Build-kept00/மற்றவை.txt && -z $(find "$tmp/Irvam_Build-kept00" -name '*.o') ]] ||
            problem "a build folder with other files was not left as it should be: $(ls -A "$tmp/Irvam_Build-kept00")"
        ;;
    esac
}

# The 256 MB bound counts every file in the cache folder: a young leftover
# object and a file of another name, neither of which may be removed, push
# the oldest entries out. The files are sparse: their sizes count, not their blocks.
case_bound_counts_every_file() {
    mkdir -m 700 "$cache"
    truncate -s 60M "$cache/நிரல்_இயந்திரம்-young1.o"
    truncate -s 40M "$cache/குறிப்புகள்.txt"
    local i
    for i in 1 2 3 4; do
        truncate -s 40M "$cache/$ENTRY_PREFIX$(printf '%064x' $i)"
        touch -d "$((10 - i)) minutes ago" "$cache/$ENTRY_PREFIX$(printf '%064x' $i)"
    done
    print_program புதியது >"$work/p.இர்வம்"
    expect_run புதியது p.இர்வம்
    # 260 MB and the new entry, over the bound: the oldest go until at most 192 MB stay.
    [[ ! -e $cache/$ENTRY_PREFIX$(printf '%064x' 1) && ! -e $cache/$ENTRY_PREFIX$(printf '%064x' 2) ]] ||
        problem "the oldest entries were kept: $(ls -A "$cache")"
    [[ -e $cache/$ENTRY_PREFIX$(printf '%064x' 3) && -e $cache/$ENTRY_PREFIX$(printf '%064x' 4) ]] ||
        problem "newer entries were removed: $(ls -A "$cache")"
    [[ -e $cache/நிரல்_இயந்திரம்-young1.o && -e $cache/குறிப்புகள்.txt ]] || problem "a file not to be removed was removed"
    [[ $(entry_count) == 3 ]] || problem "the new program was not stored"
}

declare -F "case_$case_name" >/dev/null || { echo "no case $case_name" >&2; exit 2; }
"case_$case_name"
exit $((failures > 0))
