#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for a while.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Targets: formula panel raster (all by default). A finding stops the run
# with a non-zero status; its input is left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(formula panel raster)

scripts/install-deps.sh build test
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DPERSPLOT_FUZZ=ON -DPERSPLOT_SANITIZE=ON \
  -DPERSPLOT_GUI=OFF -DPERSPLOT_TESTS=OFF -DPERSPLOT_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" \
  $(printf -- '--target fuzz_%s ' "${targets[@]}")

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  # The checked-in seeds stay read-only; new inputs go to the build's corpus.
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ASAN_OPTIONS=detect_leaks=1 \
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target-" \
    "$corpus" "fuzz/corpus/$target" 2>&1 | tail -n 12
done
