#!/usr/bin/env bash
# Builds the module and starts it in the stand-in host program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZALBO_TESTS=OFF -DZALBO_BENCH=OFF
cmake --build build/release -j "$(nproc)"
if [ -x build/release/DataDir/zalbo-host ]; then
  exec build/release/DataDir/zalbo-host "$@"
fi
echo "The module is built in build/release/DataDir; the host program is not built yet." >&2
