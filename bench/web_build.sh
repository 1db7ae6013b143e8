#!/usr/bin/env bash
# The web build's benchmark (not a test): `ஞவ --வலை -b` of generated applications, a list view of 500, 1,000,
# 2,000 and 5,000 items and a page of 200 widgets, and whether the build grows in proportion to the page.
#
#   bench/web_build.sh [BUILD_DIR]    BUILD_DIR holds ஞவ; default: build/ in the project root
#
# LIST_SIZES (default "500 1000 2000 5000") are the list lengths; RUNS (default 3) the runs of each build.
# Every figure is the median of RUNS whole processes, wall and CPU milliseconds (perf's task clock).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench_prefix=web_build
source "$here/common.sh" "$@"
readonly runs=${RUNS:-3}
readonly list_sizes=${LIST_SIZES:-500 1000 2000 5000}
require_perf
# The goals: 5,000 items in under 5 s, and no more than 12 times the build of 500.
readonly largest_goal_ms=5000
readonly growth_goal=12

# An application around the widgets given on standard input (one a line, already indented).
write_app() {
    printf 'வலைதளம் அளவீடு(\n    தலைமை(இணைய_தலைப்பு: "அளவீடு", பின்னணி: "#0B0F1B")\n    குமரி(\n'
    printf '        நெடுவரிசை(\n'
    cat
    printf '        )\n    )\n    வரையறை(\n        தொடக்கம் = 1\n    )\n)\n'
}

# A list view of N lines of text.
write_list_app() {
    awk -v n="$1" 'BEGIN {
        print "            பட்டியல்_காட்சி(அகலம்: 400, உயரம்: 300,"
        for (i = 1; i <= n; i++) printf "                உரை(\"வரி %d\", உரைபாணி(நிறம்: \"#FFFFFF\", அளவு: 14))\n", i
        print "            )"
    }' | write_app
}

# A page of N widgets: a rotation of a box, a text and a button that toggles a named state of its own.
write_widget_page() {
    awk -v n="$1" 'BEGIN {
        for (i = 1; i <= n; i++) {
            if (i % 3 == 1) print "            பெட்டி(அகலம்: 180, உயரம்: 24, பெட்டி_பாணி(பெட்டிபின்னணி: \"#1E293B\", வளைவு: 6))"
            else if (i % 3 == 2) printf "            உரை(\"உரை %d\", உரைபாணி(நிறம்: \"#E2E8F0\", அளவு: 14))\n", i
            else printf "            பொத்தான்(\"பொத்தான் %d\", பின்னணி: \"#2563EB\", அழுத்தினால்: நிலை_மாற்று(\"b%d\"))\n", i, i
        }
    }' | write_app
}

# Each run starts from an empty project folder: no site of an earlier run to switch from.
before_each_run() { rm -rf "$work/வெளியீடு"; }

# One row: the application's name and its "WALL/CPU" medians, the wall median kept in `last_wall`.
row() {
    local name=$1 source=$2 figures
    cp "$source" "$work/app.இர்வம்"
    figures=$(median_of "$runs" "$tool" --வலை -b app.இர்வம்)
    last_wall=${figures%/*}
    printf '  %-22s %10s %10s\n' "$name" "$last_wall" "${figures#*/}"
}

verdict() {
    local what=$1 value=$2 goal=$3
    printf '  %-34s %10s   goal <= %s   %s\n' "$what" "$value" "$goal" \
        "$(awk -v v="$value" -v g="$goal" 'BEGIN { print v <= g ? "met" : "MISSED" }')"
}

# The wall time is the machine's as much as the build's: the load beside it is printed with it.
echo "Web build (ஞவ --வலை -b), milliseconds, median of $runs; load average at the start: $(cut -d' ' -f1 /proc/loadavg)"
printf '  %-22s %10s %10s\n' application wall cpu
declare -A list_wall=()
for n in $list_sizes; do
    write_list_app "$n" >"$work/list_$n.இர்வம்"
    row "list of $n items" "$work/list_$n.இர்வம்"
    list_wall[$n]=$last_wall
done
write_widget_page 200 >"$work/page_200.இர்வம்"
row "page of 200 widgets" "$work/page_200.இர்வம்"

if [[ -n ${list_wall[5000]:-} ]]; then
    echo "Goals (wall)"
    verdict "5,000 items, ms" "${list_wall[5000]}" "$largest_goal_ms"
    if [[ -n ${list_wall[500]:-} ]]; then
        verdict "5,000 items / 500 items" "$(awk -v a="${list_wall[5000]}" -v b="${list_wall[500]}" \
            'BEGIN { printf "%.1f", a / b }')" "$growth_goal"
    fi
fi
