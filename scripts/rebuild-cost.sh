#!/usr/bin/env bash
# Touches one source file at a time and rebuilds the tool, printing how many objects
# were rebuilt and how long it took: the cost of an edit to that file.
# Usage: scripts/rebuild-cost.sh BUILD_DIR [JOBS] [FILE...]
# The build folder must be built without a compiler cache, or the times mean nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
jobs=${2:-2}
shift $(( $# >= 2 ? 2 : $# ))
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=(codegen/ui/button.cpp codegen/ui/widget_frame.h codegen/llvm_generator.h
         parser/ast.h lexer/token.h)
fi
cmake --build "$build" --target irvam -j "$jobs" >/dev/null
printf '%-34s %8s %8s\n' "touched" "objects" "seconds"
for f in "${files[@]}"; do
  [ -e "$f" ] || { printf '%-34s %8s\n' "$f" "missing"; continue; }
  touch "$f"
  start=$(date +%s.%N)
  objects=$(cmake --build "$build" --target irvam -j "$jobs" -- -v 2>&1 | grep -cE ' -c [^ ]+\.(c|cpp)( |$)' || true)
  end=$(date +%s.%N)
  printf '%-34s %8s %8.0f\n' "$f" "$objects" "$(echo "$end - $start" | bc)"
done
