#!/usr/bin/env bash
# A native executable carries the run-time helpers its program reaches and none of the others: hello
# world prints through a printing helper, and the list helpers it never calls are not in it.
#
#   native_helpers.sh BINARY PROGRAMS_DIR
set -u
binary=$1
programs=$2
nm_tool=$(command -v nm llvm-nm-14 llvm-nm | head -n1)
[[ -n $nm_tool ]] || { echo "no nm"; exit 77; }

root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
mkdir "$root/tmp"
cp "$programs/hello_world/program.இர்வம்" "$root/"
(cd "$root" && env -u IRVAM_HOME -u 'ஞவ_அகம்' TMPDIR="$root/tmp" LC_ALL=C.UTF-8 \
    "$binary" -b program.இர்வம் -o hello >/dev/null) || { echo "the native build failed"; exit 1; }
(cd "$root" && ./hello </dev/null >"$root/out" 2>&1)
diff -u "$programs/hello_world/stdout" "$root/out" || { echo "./hello printed otherwise"; exit 1; }

symbols=$("$nm_tool" "$root/hello") || { echo "nm cannot read the executable"; exit 1; }
failed=0
for reached in __tamil_run_program __tamil_guard_stack; do
    grep -q " $reached\$" <<<"$symbols" || { echo "missing helper: $reached"; failed=1; }
done
for unreached in __tamil_list_sort __tamil_list_append __tamil_str_split __tamil_map_put; do
    grep -q " $unreached\$" <<<"$symbols" && { echo "helper the program never reaches: $unreached"; failed=1; }
done
exit $failed
