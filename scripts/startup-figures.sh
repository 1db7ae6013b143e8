#!/usr/bin/env bash
# Start-up figures of one or more ஞவ binaries side by side: --version, hello world in-process, size, relocations.
#
#   scripts/startup-figures.sh [BINARY...]     default: build/ஞவ
#
# Uses hyperfine when it is installed (RUNS runs each, default 40), otherwise
# the median of a shell loop. python3's own start-up is timed alongside, since
# the machine's load moves every figure.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-40}
binaries=("$@")
((${#binaries[@]})) || binaries=("$here/build/ஞவ")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR=$work/tmp LC_ALL=C.UTF-8
cp "$here/examples/வணக்கம்.இர்வம்" "$work/hello.இர்வம்"
cd "$work"

# Median wall time in milliseconds of RUNS runs of the command.
median_ms() {
    if command -v hyperfine >/dev/null; then
        hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/h.json" "$*" >/dev/null 2>&1
        python3 -c 'import json,sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$work/h.json"
        return
    fi
    local -a times=()
    local i start end
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        times+=($(( ${end/./} - ${start/./} )))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" | awk '{ printf "%.1f", $1 / 1000 }'
}

relative_relocations() {
    LD_DEBUG=statistics "$1" --version 2>&1 >/dev/null | awk '/number of relative relocations/ { print $NF; exit }'
}

printf '%10s %10s %10s %10s %16s  %s\n' "--version" "hello" "python3" "size MB" "relative relocs" "binary (times: median ms)"
for binary in "${binaries[@]}"; do
    version_ms=$(median_ms "$binary" --version)
    hello_ms=$(median_ms "$binary" hello.இர்வம்)
    python_ms=$(median_ms python3 -c pass)
    size_mb=$(awk -v b="$(stat -c %s "$binary")" 'BEGIN { printf "%.1f", b / 1048576 }')
    printf '%10s %10s %10s %10s %16s  %s\n' "$version_ms" "$hello_ms" "$python_ms" "$size_mb" \
        "$(relative_relocations "$binary")" "$binary"
done
