#!/usr/bin/env bash
# A native build's -o naming a file the program imports, by any path, is refused and leaves the file as it was.
#
#   output_imports.sh BINARY
set -u

binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readonly binary
root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
work=$root/work
mkdir "$work" "$root/tmp" "$work/sub"
failures=0

problem() {
    printf '%s\n' "$*" >&2
    failures=$((failures + 1))
}

# app imports நூல், which imports உள்.
printf 'நூஇறக்கி "நூல்"\nஅச்சிடு பெயர்()\n' >"$work/app.இர்வம்"
printf 'நூஇறக்கி "உள்"\nசெயல் பெயர்():\n    திரும்பு "நூல் " கூட்டு உள்பெயர்()\n' >"$work/நூல்.இர்வம்"
printf 'செயல் உள்பெயர்():\n    திரும்பு "அ"\n' >"$work/உள்.இர்வம்"
ln -s நூல்.இர்வம் "$work/இணைப்பு"
ln "$work/உள்.இர்வம்" "$work/வன்_இணைப்பு"
cp "$work/நூல்.இர்வம்" "$root/நூல்.saved"
cp "$work/உள்.இர்வம்" "$root/உள்.saved"

# The -o argument, then the import the refusal names (as the import found it).
cases=(
    "நூல்.இர்வம்|நூல்.இர்வம்"
    "./நூல்.இர்வம்|நூல்.இர்வம்"
    "sub/../நூல்.இர்வம்|நூல்.இர்வம்"
    "$work/நூல்.இர்வம்|நூல்.இர்வம்"
    "இணைப்பு|நூல்.இர்வம்"
    "உள்.இர்வம்|உள்.இர்வம்"
    "./sub/../உள்.இர்வம்|உள்.இர்வம்"
    "வன்_இணைப்பு|உள்.இர்வம்"
)
for entry in "${cases[@]}"; do
    output=${entry%%|*}
    import=${entry#*|}
    (cd "$work" && TMPDIR="$root/tmp" LC_ALL=C.UTF-8 "$binary" -b app.இர்வம் -o "$output" \
        </dev/null >"$root/stdout" 2>"$root/stderr")
    status=$?
    want="பிழை: வெளியீட்டுப் பெயர் '$output' மூலக் கோப்பு '$import' ஐயே குறிக்கிறது! இயங்கு கோப்பு உமது நிரலை அழித்துவிடும்; வேறு பெயரைத் தரவும்."
    [[ $status == 1 ]] || problem "-o $output: status $status"
    [[ $(<"$root/stderr") == "$want" ]] || problem "-o $output: said '$(head -c 400 "$root/stderr")'"
    cmp -s "$work/நூல்.இர்வம்" "$root/நூல்.saved" && cmp -s "$work/உள்.இர்வம்" "$root/உள்.saved" ||
        problem "-o $output: an import was changed"
    [[ -L $work/இணைப்பு ]] || problem "-o $output: the link was replaced"
done

# Another name builds, and the program still runs from the untouched imports.
(cd "$work" && TMPDIR="$root/tmp" LC_ALL=C.UTF-8 "$binary" -b app.இர்வம் -o நிரல் </dev/null >/dev/null 2>&1) ||
    problem "-o நிரல்: the build failed"
[[ $(cd "$work" && ./நிரல்) == 'நூல் அ' ]] || problem "the built program printed '$(cd "$work" && ./நிரல்)'"
exit $((failures > 0))
