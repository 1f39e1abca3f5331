#!/usr/bin/env bash
# Drives the desktop program offscreen with random actions (drags, the
# wheel, Start, menus, window sizes, the renderer, formulas slow ones
# included, saves) under AddressSanitizer and UndefinedBehaviorSanitizer:
# no crash and no report, and the resident memory grows by at most 10 %
# from action 1,000 to the last.
#   scripts/soak.sh [ACTIONS] [SEED]      (10000 actions, seed 1 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
actions=${1:-10000}
seed=${2:-1}

scripts/install-deps.sh build gui test
scripts/configure.sh build-soak -DCMAKE_BUILD_TYPE=Debug -DPERSPLOT_GUI=ON \
  -DPERSPLOT_TESTS=OFF -DPERSPLOT_BENCH=ON -DPERSPLOT_SANITIZE=ON
cmake --build build-soak -j "$(nproc)" --target gui_soak

# Leaks in Qt's and fontconfig's own caches are not ours (as in the tests).
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
QT_QPA_PLATFORM=offscreen \
  /usr/bin/time -v build-soak/bench/gui/gui_soak "$actions" "$seed"
