#!/usr/bin/env bash
# Builds persplot and runs every test: the core, command-line and GUI tests,
# then the core and command-line tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for about a minute (any
# finding fails). Compiles through ccache when it is installed, with Ninja
# when it is installed.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/install-deps.sh build gui test

echo "== Build and test (build/)"
# Release: RelWithDebInfo's code, without the debug information.
scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release -DPERSPLOT_GUI=ON \
  -DPERSPLOT_TESTS=ON -DPERSPLOT_BENCH=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Core and command-line tests under ASan + UBSan (build-asan/)"
scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DPERSPLOT_GUI=OFF \
  -DPERSPLOT_BENCH=OFF -DPERSPLOT_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Fuzz targets, about 60 s each (build-fuzz/)"
scripts/fuzz.sh 60
