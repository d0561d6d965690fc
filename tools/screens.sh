#!/usr/bin/env bash
# Draws every window of the module on a real X server (Xvfb) into build/screens: each window by
# itself and the whole screen, to check placement and fonts as a person sees them, and the screen
# after each step of the end-to-end session (acceptance-NN.png). Not part of CI, which draws the
# same windows offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZALBO_TESTS=ON -DZALBO_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target gallery acceptance_tests
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" build/release/tools/gallery/gallery build/screens
QT_QPA_PLATFORM=xcb ZALBO_SCREENS=build/screens xvfb-run -a -s "-screen 0 1024x768x24" \
  build/release/tests/acceptance_tests --gtest_filter=HostSession.*
echo "Pictures of the windows are in build/screens."
