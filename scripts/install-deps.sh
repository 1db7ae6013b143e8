#!/usr/bin/env bash
# Installs what building and testing ஞவ needs on Debian 12 (run as root); skips what is there.
set -euo pipefail
packages=(g++ cmake ninja-build llvm-14-dev clang-14 clang lld-14 lld zlib1g-dev libgtest-dev libbenchmark-dev libc6-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
