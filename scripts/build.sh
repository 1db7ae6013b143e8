#!/usr/bin/env bash
# Configures and builds ஞவ, its tests and benchmarks in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
