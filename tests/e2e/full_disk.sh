#!/usr/bin/env bash
# Builds and stores on a small file system that fills up: a build ends with a message and status 1, leaving
# nothing in the cache or beside the site and the old site as it was; a full cache makes room and stores.
#
#   full_disk.sh BINARY CASE [ARG]   CASE: one of the functions named case_* below, without the prefix;
#                                    ARG: what is left free: kilobytes (native_build) or a share
#                                    in percent of the space the site takes (web_build)
#
# The file system is a tmpfs mounted in a mount namespace of this test's own: it goes with the test however
# the test ends. Needs root and unshare; exit 77 means the case cannot run here.
set -u

binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readonly binary
readonly case_name=$2
readonly case_arg=${3:-}
readonly NAMESPACE_MARK=IRVAM_FULL_DISK_NAMESPACE
source "$(dirname "$0")/large_program.sh"

if [[ -z ${!NAMESPACE_MARK:-} ]]; then
    [[ $(id -u) == 0 ]] && command -v unshare >/dev/null || { echo "needs root and unshare"; exit 77; }
    unshare -m true 2>/dev/null || { echo "no mount namespace can be made"; exit 77; }
    exec env "$NAMESPACE_MARK=1" unshare -m --propagation private bash "$0" "$@"
fi

root=$(mktemp -d) || exit 1
disk=$root/disk
trap 'umount "$disk" 2>/dev/null; rm -rf "$root"' EXIT
trap 'exit 1' INT TERM
mkdir "$disk" "$root/work"
work=$root/work
failures=0
status=

problem() {
    printf '%s\n' "$*" >&2
    failures=$((failures + 1))
}

mount_disk() { mount -t tmpfs -o "size=$1" irvam-full-disk "$disk" || { echo "no tmpfs can be mounted"; exit 77; }; }

# Takes all but the given kilobytes of the file system with one file.
fill_leaving() {
    local free=$(($1 * 1024)) available
    available=$(df -B1 --output=avail "$disk" | tail -n 1)
    ((available > free)) && fallocate -l $((available - free)) "$disk/filler"
}

# Runs ஞவ with the arguments in FOLDER, TMPDIR being TEMP; the streams go to $root/stdout and $root/stderr.
run_in() {
    local folder=$1 temp=$2
    shift 2
    (cd "$folder" && env -u IRVAM_HOME -u 'ஞவ_அகம்' LC_ALL=C.UTF-8 TMPDIR="$temp" "$binary" "$@" \
        </dev/null >"$root/stdout" 2>"$root/stderr")
    status=$?
}

output() { cat "$root/stdout" "$root/stderr"; }

# A failed build: status 1, a message saying that the disk is full, no abort.
expect_failure_for_space() {
    [[ $status == 1 ]] || problem "status $status, not 1"
    output | grep -q 'No space left on device' || problem "no message says that there is no space"
    output | grep -q 'LLVM ERROR' && problem "the build aborted"
}

# Nothing on the disk but the filler, the files under the folders named, and empty folders.
expect_nothing_left() {
    local left kept folder
    kept=(! -path "$disk/filler")
    for folder in "$@"; do kept+=(! -path "$folder/*"); done
    left=$(find "$disk" -type f "${kept[@]}" | sed "s|^$disk/||")
    [[ -z $left ]] || problem "left behind: $left"
    [[ -z $(find "$disk" -name 'Irvam_Build-*') ]] || problem "a build folder was left behind"
}

# A native build that cannot write in the folder named (TMPDIR, or the
# executable's when it is the project folder) fails, keeps the old executable
# and says which folder is full.
expect_native_build_fails() {
    local project=$1 temp=$2 named=$3
    printf 'பழையது\n' >"$project/p"
    fill_leaving "$case_arg"
    run_in "$project" "$temp" -b p.இர்வம்
    expect_failure_for_space
    output | grep -q -F "$named" || problem "no message names the folder $named"
    [[ $(<"$project/p") == பழையது ]] || problem "the old executable was changed"
}

# A native build whose temporary directory fills up while it writes its
# objects (the run-time helpers' or the program's, by the free space left).
case_native_build() {
    mount_disk 2m
    write_large_program "$work/p.இர்வம்" 400
    expect_native_build_fails "$work" "$disk" "('$disk/Irvam_Cache')"
    expect_nothing_left
}

# A native build whose executable's folder is full: the linker cannot write it.
case_native_output_folder() {
    mount_disk 2m
    local project=$disk/project
    mkdir "$project" "$root/tmp"
    printf 'அச்சிடு "அ"\n' >"$project/p.இர்வம்"
    expect_native_build_fails "$project" "$root/tmp" "('$project')"
    [[ $(ls -A "$project") == $'p\np.இர்வம்' ]] || problem "left beside the executable: $(ls -A "$project")"
    [[ -z $(ls -A "$root/tmp/Irvam_Cache") ]] || problem "left in the cache: $(ls -A "$root/tmp/Irvam_Cache")"
}

readonly WEB_APP='வலைதளம் படக்கடை(
    தலைமை(இணைய_தலைப்பு: "TITLE")
    குமரி(
        நெடுவரிசை(
            உரை("TITLE")
            படம்("a.png", அகலம்: 120, உயரம்: 80)
        )
    )
    வரையறை(
        தொடக்கம் = 1
    )
)
'

site_sums() { (cd "$1/வெளியீடு" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# A web build whose project folder and temporary directory fill up: each
# share of the space the site takes that is left free stops it at another
# write (the program's object, the data pack, the script, the module).
case_web_build() {
    mount_disk 8m
    local project=$disk/project temp=$disk/tmp
    mkdir "$project" "$temp"
    head -c 200000 /dev/urandom >"$project/a.png"
    printf '%s' "${WEB_APP//TITLE/பழையது}" >"$project/app.இர்வம்"
    run_in "$project" "$temp" --வலை -b app.இர்வம்
    [[ $status == 0 ]] || { problem "the first build failed: $(output | head -c 400)"; return; }
    site_sums "$project" >"$root/site-before"
    local site_kb
    site_kb=$(du -s -k "$project/வெளியீடு" | cut -f1)
    printf '%s' "${WEB_APP//TITLE/புதியது}" >"$project/app.இர்வம்"
    fill_leaving $((site_kb * case_arg / 100))
    run_in "$project" "$temp" --வலை -b app.இர்வம்
    expect_failure_for_space
    site_sums "$project" | cmp -s - "$root/site-before" || problem "the old site was changed"
    [[ -z $(find "$project" -maxdepth 1 -name '.வெளியீடு.இடைநிலை-*') ]] || problem "a staged site was left beside the site"
    expect_nothing_left "$project"
}

# A cache on a small file system filled with older entries: storing a new
# program removes the oldest entries, and only entries, and stores it.
case_small_cache_evicts() {
    mount_disk 2m
    local cache=$disk/Irvam_Cache i name
    mkdir -m 700 "$cache"
    printf 'குறிப்பு\n' >"$cache/notes.txt"
    # Entries of 100 KB, the first the oldest, then small ones until nothing more fits.
    for ((i = 0; ; i++)); do
        name=$cache/சேமித்த_நிரல்-$(printf '%064x' "$i")
        fallocate -l $((i < 30 ? 102400 : 4096)) "$name" 2>/dev/null || { rm -f "$name"; ((i < 30)) && continue; break; }
        touch -d "$((1000 - i)) minutes ago" "$name"
    done
    local oldest=$cache/சேமித்த_நிரல்-$(printf '%064x' 0)
    local newest=$cache/சேமித்த_நிரல்-$(printf '%064x' $((i - 1)))
    printf 'அச்சிடு "புதியது"\n' >"$work/p.இர்வம்"
    local run
    for run in first second; do
        run_in "$work" "$disk" p.இர்வம்
        [[ $status == 0 && $(tail -n 1 "$root/stdout") == புதியது ]] || problem "the $run run failed: $(output | head -c 400)"
    done
    local stored
    stored=$(find "$cache" -name 'சேமித்த_நிரல்-*' -newer "$cache/notes.txt" | head -n 1)
    [[ -n $stored ]] || problem "the new program was not stored"
    [[ ! -e $oldest ]] || problem "the oldest entry was kept"
    [[ -e $newest ]] || problem "the newest entry was removed"
    [[ -f $cache/notes.txt ]] || problem "a file of another name was removed"
}

declare -F "case_$case_name" >/dev/null || { echo "no case $case_name" >&2; exit 2; }
"case_$case_name"
exit $((failures > 0))
