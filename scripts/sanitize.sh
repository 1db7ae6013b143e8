#!/usr/bin/env bash
# Builds ஞவ with AddressSanitizer and UndefinedBehaviorSanitizer in ./build-sanitize and runs the end-to-end tests.
# Not part of scripts/test.sh: the instrumented build takes several minutes of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_C_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
# The web runtime too: the end-to-end web builds link it.
cmake --build build-sanitize --target irvam irvam_web_runtime
# The tool keeps its parsed program until exit on purpose; leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Left to the plain build: helpers_both_ways hides /proc, which stops the sanitizers' own run-time, and the
# in-process memory limits cap the address space below the sanitizers' shadow memory.
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -R '^e2e\.' \
  -E '^e2e\.(helpers_both_ways|memory_limits\.in_process\..*)$' "$@"
