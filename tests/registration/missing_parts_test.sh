#!/usr/bin/env bash
# A second build configured with node and the web runtime hidden registers the same browser and live reload tests as
# this build, and each of them fails naming what it lacks.
# missing_parts_test.sh <cmake> <ctest> <source folder> <this build folder> <generator>
set -euo pipefail
cmake=$1 ctest=$2 source=$3 build=$4 generator=$5

second=$(mktemp -d "${TMPDIR:-/tmp}/irvam_missing_parts_XXXXXX")
trap 'rm -rf "$second"' EXIT
if ! "$cmake" -S "$source" -B "$second" -G "$generator" -DIRVAM_NODE=/nonexistent/node \
     -DIRVAM_WASI_SYSROOT=/nonexistent >"$second/configure.log" 2>&1; then
  cat "$second/configure.log"
  exit 1
fi

# The names of the tests that need node or the web runtime, as a build registers them.
needing() {
  "$ctest" --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: \(browser\..*\|server\.live_reload\)$/\1/p' | sort
}
here=$(needing "$build")
there=$(needing "$second")
for name in browser.module_interface browser.page server.live_reload; do
  grep -qx "$name" <<<"$here" || { echo "this build does not register $name"; exit 1; }
done
if [[ $here != "$there" ]]; then
  echo "without node and the web runtime the registered tests differ:"
  diff <(echo "$here") <(echo "$there") || true
  exit 1
fi

# Each stand-in fails and says what is missing.
expect_failure() {  # <test> <text its output must hold>
  local output
  if output=$("$ctest" --test-dir "$second" -R "^${1//./\\.}\$" --output-on-failure 2>&1); then
    echo "$1 passed without its parts"; exit 1
  fi
  grep -qF "$2" <<<"$output" || { echo "$1 did not say \"$2\":"; echo "$output"; exit 1; }
}
expect_failure browser.page "browser.page: not run, this build lacks node and the web runtime"
expect_failure server.live_reload "server.live_reload: not run, this build lacks node"
echo "$(wc -l <<<"$there") tests registered without their parts, each failing by name"
