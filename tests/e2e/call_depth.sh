#!/usr/bin/env bash
# One row of the call-depth table: a program of call_depth/ recursing through one kind of call must end
# with ஞவ-381 past the same depth, in-process and native alike (call_depth/stdout, status 1).
#
#   call_depth.sh RUNNER BINARY PROGRAM WAY      RUNNER is run.sh; WAY in_process or native
set -u
runner=$1
binary=$2
program=$3
way=$4

folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/program.இர்வம்"
cp "$(dirname "$program")/stdout" "$folder/stdout"
echo 1 >"$folder/status"
bash "$runner" program "$binary" "$folder" "$way"
