#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZALBO_SANITIZE=ON -DZALBO_WERROR=ON
cmake --build build/asan -j "$jobs"

# Every fuzz target at once, 30 seconds each.
bash tools/fuzz.sh 30

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/asan
ctest --output-on-failure --no-tests=error -j "$jobs" -LE xcb </dev/null

# The window tests that need a real X server (the clipboard, the windows' owner), one at a time
# on an Xvfb of their own; the search for a free server number starts at one of this run's own.
xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24 -nolisten tcp" \
  ctest --output-on-failure --no-tests=error -L xcb </dev/null
