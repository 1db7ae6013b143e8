#!/usr/bin/env bash
# The run-time helpers of an in-process run, opened as a shared object and, where the system cannot open
# one (no /proc), loaded as an object beside the program: each program of programs/ named here must print
# its expected output and end with its expected status both ways, first run and cached rerun alike.
#
#   helpers_both_ways.sh BINARY PROGRAMS_DIR NAME...
set -u
binary=$1
programs=$2
shift 2
# A mount namespace of its own hides /proc from the second way; it needs root and unshare.
[[ $(id -u) == 0 ]] && command -v unshare >/dev/null || { echo "needs root and unshare"; exit 77; }
unshare -m true 2>/dev/null || { echo "no mount namespace can be made"; exit 77; }

root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT

# Runs the program twice (first run, rerun) in the given way: "shared" or "object".
run_way() {
    local way=$1 work=$2 run
    local -a hide=()
    [[ $way == object ]] && hide=(unshare -m sh -c 'mount -t tmpfs none /proc && exec "$@"' hidden)
    for run in first rerun; do
        (cd "$work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' TMPDIR="$root/tmp-$way" LC_ALL=C.UTF-8 \
            "${hide[@]}" "$binary" program.இர்வம் </dev/null >"$root/out" 2>"$root/err")
        echo "status $?" >>"$root/out"
        # The console banner is the tool's: everything up to its closing rule and the empty line after it.
        sed '1,/^\x1b\[90m  -\+\x1b\[0m$/d' "$root/out" | sed '1d' >"$root/$way-$run"
    done
}

failed=0
for name in "$@"; do
    work=$root/$name
    mkdir -p "$work" "$root/tmp-shared" "$root/tmp-object"
    cp "$programs/$name/program.இர்வம்" "$work/"
    want=0
    [[ -f $programs/$name/status ]] && want=$(<"$programs/$name/status")
    { cat "$programs/$name/stdout"; echo "status $want"; } >"$root/expected"
    for way in shared object; do
        run_way "$way" "$work"
        for run in first rerun; do
            diff -u "$root/expected" "$root/$way-$run" || { echo "$name: the $way helpers' $run run differs"; failed=1; }
        done
    done
    rm -rf "$root/tmp-shared" "$root/tmp-object"
done
exit $failed
