#!/usr/bin/env bash
# Builds the module and starts it in the stand-in host on a copy of the shipped sample task (a
# worked 20/60 pair with loads and load regimes under which it passes every strength and
# durability check), so that the main window opens with a task loaded. The copy is made afresh
# in build/release/run on every run, so that runs leave nothing behind and the last one's task
# file stays to be looked at. Arguments, when given, go to the host instead: [--run] [task file].
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZALBO_TESTS=OFF -DZALBO_BENCH=OFF
cmake --build build/release -j "$(nproc)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "The module is built in build/release/DataDir, but there is no display to show the module's windows on: run this in a desktop session (or ssh -X), or on a virtual one with: xvfb-run bash tools/run.sh" >&2
  exit 1
fi
if [ $# -eq 0 ]; then
  work="$PWD/build/release/run"
  mkdir -p "$work"
  cp build/release/DataDir/sample.zalbo_dat "$work/"
  echo "Task file: $work/sample.zalbo_dat"
  set -- "$work/sample.zalbo_dat"
fi
exec build/release/DataDir/zalbo-host "$@"
