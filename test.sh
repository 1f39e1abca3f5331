#!/usr/bin/env bash
# Builds persplot and runs every test once: the command-line and GUI tests
# in the release build, the core's and the command line's under
# AddressSanitizer and UndefinedBehaviorSanitizer, the tests of code that
# runs on several threads under ThreadSanitizer, then each fuzz target for
# about 24 seconds of a core (any finding fails). The fuzz targets are
# built in the sanitizer build, so the libraries are compiled once for both.
# The benchmarks are not built here (scripts/bench.sh builds and runs
# them). The two libraries are compiled in batches of files. Compiles
# through ccache when it is installed, with Ninja when it is installed.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/install-deps.sh build gui test

echo "== Build and test (build/)"
# Release: RelWithDebInfo's code, without the debug information.
# The core's own tests run under the sanitizers below only.
scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release -DPERSPLOT_GUI=ON \
  -DPERSPLOT_TESTS=ON -DPERSPLOT_CORE_TESTS=OFF -DPERSPLOT_BENCH=OFF \
  -DPERSPLOT_UNITY_BUILD=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Core and command-line tests under ASan + UBSan (build-asan/)"
# clang, so that the fuzz targets are built here too.
scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++-14 -DPERSPLOT_GUI=OFF -DPERSPLOT_BENCH=OFF \
  -DPERSPLOT_SANITIZE=ON -DPERSPLOT_FUZZ=ON -DPERSPLOT_UNITY_BUILD=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Tests of the threaded code under ThreadSanitizer (build-tsan/)"
# Only what runs on several threads: the lattice evaluated and painted on
# several cores, the command line's progress and Ctrl+C, the desktop
# program's worker. Reports that pass through Qt's own (uninstrumented)
# libraries are suppressed (tests/tsan.supp); any other fails the test.
scripts/configure.sh build-tsan -DCMAKE_BUILD_TYPE=Debug -DPERSPLOT_GUI=ON \
  -DPERSPLOT_BENCH=OFF -DPERSPLOT_TSAN=ON -DPERSPLOT_UNITY_BUILD=ON
cmake --build build-tsan -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-tsan --output-on-failure \
  -j "$jobs"

# 24 s of a core each: eight targets on two cores in 96 s. The inputs they
# find stay in build-asan/corpus/, so every run goes on from the last.
echo "== Fuzz targets, about 24 s of a core each (build-asan/)"
PERSPLOT_FUZZ_BUILD=build-asan scripts/fuzz.sh 24
