#!/usr/bin/env bash
# Two web builds of one source, in two folders, publish the same index.wasm byte for byte: nothing of one
# build's memory (a widget's address) reaches the page's code.
#
#   web_build_reproducible.sh BINARY
set -u

binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readonly binary
root=$(mktemp -d) || exit 1
trap 'rm -rf "$root"' EXIT
mkdir "$root/tmp"

# Lists and grids of every kind that keeps a scroll offset, one inside another.
app='வலைதளம் பட்டியல்(
    தலைமை(இணைய_தலைப்பு: "பட்டியல்")
    குமரி(
        நெடுவரிசை(
            பட்டியல்_காட்சி(அகலம்: 400, உயரம்: 200,
                உரை("முதல்")
                சுழலி(உரை("அ") உரை("ஆ"))
            )
            கட்டம்_காட்சி(உயரம்: 300, நெடுவரிசைகள்: 2,
                உரை("இ")
                பட்டியல்_காட்சி(உயரம்: 100, உரை("ஈ"))
            )
        )
    )
    வரையறை(
        தொடக்கம் = 1
    )
)
'

# Builds the app in its own folder; the path of its index.wasm.
build() {
    local folder=$root/$1
    mkdir "$folder"
    printf '%s' "$app" >"$folder/app.இர்வம்"
    (cd "$folder" && env -u IRVAM_HOME -u ஞவ_அகம் TMPDIR="$root/tmp" "$binary" --வலை -b app.இர்வம் >"$folder/output" 2>&1) || {
        printf 'the build in %s failed:\n' "$1" >&2
        cat "$folder/output" >&2
        exit 1
    }
}

build first
build second
if ! cmp "$root/first/வெளியீடு/index.wasm" "$root/second/வெளியீடு/index.wasm"; then
    echo "two builds of one source gave different index.wasm files" >&2
    exit 1
fi
