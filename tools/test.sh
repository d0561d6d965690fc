#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZALBO_SANITIZE=ON -DZALBO_WERROR=ON
cmake --build build/asan -j "$jobs"

if [ -f tests/fuzz/CMakeLists.txt ]; then
  cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++
  cmake --build build/fuzz -j "$jobs"
  for target in build/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    corpus="build/fuzz/corpus_$(basename "$target")"
    mkdir -p "$corpus"
    "$target" -max_total_time=30 -rss_limit_mb=2048 "$corpus" tests/fuzz/seeds 2>&1 | tail -n 3
  done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/asan
ctest --output-on-failure --no-tests=error -j "$jobs" </dev/null
