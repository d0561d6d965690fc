#!/usr/bin/env bash
# The fuzz stage: builds the libFuzzer targets of tests/fuzz (clang, optimised, with the
# sanitizers) in build/fuzz and runs them all at once, SECONDS each (default 30); further
# arguments go to libFuzzer. See tools/fuzz_run.sh for where seeds, corpora, crash inputs and
# reports lie.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$(nproc)"
exec bash tools/fuzz_run.sh build/fuzz tests/fuzz/seeds "$seconds" "$@"
