#!/usr/bin/env bash
# Gathers a seed corpus for frontend_fuzz: every source file of the tests, examples and benchmarks, and the seeds here.
#
#   fuzz/frontend_seeds.sh CORPUS_DIR
#   ./build-fuzz/fuzz/frontend_fuzz -max_total_time=600 -timeout=10 CORPUS_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
corpus=${1:?usage: $0 CORPUS_DIR}
mkdir -p "$corpus"

# Copies are named by content, so running this twice adds nothing.
find "$here/seeds" "$root/tests" "$root/examples" "$root/bench/programs" -type f \
    \( -name '*.இர்வம்' -o -name '*.irvam' \) -print0 |
    while IFS= read -r -d '' source; do
        cp "$source" "$corpus/$(sha1sum "$source" | cut -c1-40)"
    done
echo "$(ls "$corpus" | wc -l) seeds in $corpus"
