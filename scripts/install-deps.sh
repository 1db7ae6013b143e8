#!/usr/bin/env bash
# Installs what building and testing ஞவ needs on Debian 12 (run as root); skips what is there.
set -euo pipefail
packages=(g++ cmake ninja-build llvm-14-dev clang-14 clang lld-14 liblld-14-dev lld zlib1g-dev libgtest-dev libbenchmark-dev libc6-dev
  # The web runtime: its C half is compiled for WebAssembly against these, and the browser tests drive Chromium.
  wasi-libc libclang-rt-14-dev-wasm32 chromium fonts-lohit-taml nodejs npm python3
  # The character maps localedef reads when a test makes a decimal-comma locale of its own.
  locales)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# A node from elsewhere (nodesource, nvm) already brings npm.
if command -v node >/dev/null && command -v npm >/dev/null; then
  kept=()
  for package in "${missing[@]}"; do [[ $package == nodejs || $package == npm ]] || kept+=("$package"); done
  missing=("${kept[@]}")
fi
if ((${#missing[@]})); then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# playwright-core for the browser tests, into their own folder; it drives Debian's chromium and
# must never download a browser of its own.
browser_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/browser" && pwd)"
if [[ ! -d $browser_tests/node_modules/playwright-core ]]; then
  (cd "$browser_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
