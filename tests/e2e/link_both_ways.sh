#!/usr/bin/env bash
# The linker inside ஞவ against the external ld.lld: each program of programs/ named here is built both
# ways; the two executables must be the same bytes, and both must print the program's expected output.
#
#   link_both_ways.sh BINARY PROGRAMS_DIR NAME...
set -u
binary=$1
programs=$2
shift 2
external_lld=$(command -v /usr/lib/llvm-14/bin/ld.lld ld.lld-14 ld.lld | head -n1)
[[ -n $external_lld ]] || { echo "no external ld.lld"; exit 77; }

root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tmp" "$root/tool" "$root/home/கருவிகள்/bin"
# Outside the build tree, so that the install directory is IRVAM_HOME, whose
# linker the driver then runs as a command; it notes each run.
cp "$binary" "$root/tool/ஞவ"
printf '#!/bin/sh\necho ran >>"%s"\nexec "%s" "$@"\n' "$root/external_runs" "$external_lld" >"$root/home/கருவிகள்/bin/ld.lld"
chmod +x "$root/home/கருவிகள்/bin/ld.lld"

failed=0
for name in "$@"; do
    work=$root/$name
    mkdir "$work"
    cp "$programs/$name/program.இர்வம்" "$work/"
    (cd "$work" && env -u IRVAM_HOME -u 'ஞவ_அகம்' TMPDIR="$root/tmp" LC_ALL=C.UTF-8 \
        "$binary" -b program.இர்வம் -o inside >/dev/null 2>"$root/err") || { echo "$name: the in-process link failed"; cat "$root/err"; failed=1; continue; }
    rm -f "$root/external_runs"
    (cd "$work" && env -u 'ஞவ_அகம்' IRVAM_HOME="$root/home" TMPDIR="$root/tmp" LC_ALL=C.UTF-8 \
        "$root/tool/ஞவ" -b program.இர்வம் -o outside >/dev/null 2>"$root/err") || { echo "$name: the external link failed"; cat "$root/err"; failed=1; continue; }
    [[ -s $root/external_runs ]] || { echo "$name: the external linker was not run"; failed=1; }
    cmp "$work/inside" "$work/outside" || { echo "$name: the executables differ"; failed=1; }
    for executable in inside outside; do
        (cd "$work" && "./$executable" </dev/null >"$root/out" 2>&1)
        diff -u "$programs/$name/stdout" "$root/out" || { echo "$name: ./$executable printed otherwise"; failed=1; }
    done
done
exit $failed
