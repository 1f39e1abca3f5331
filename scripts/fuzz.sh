#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for a while,
# all at once.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Targets: formula modern_formula panel raster plot_file points arguments
# svg_number (all by default). Every target runs; any finding (crash,
# sanitizer report, leak, timeout, broken property) makes the status
# non-zero, with the input left in findings/ of the build folder and the
# target's output in its logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(formula modern_formula panel raster plot_file points
  arguments svg_number)

# PERSPLOT_FUZZ_BUILD names a folder configured already with clang,
# PERSPLOT_FUZZ and PERSPLOT_SANITIZE (the test command's sanitizer build);
# otherwise build-fuzz/ is configured here.
build=${PERSPLOT_FUZZ_BUILD:-build-fuzz}
scripts/install-deps.sh build test
if [[ -z ${PERSPLOT_FUZZ_BUILD:-} ]]; then
  scripts/configure.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DPERSPLOT_FUZZ=ON -DPERSPLOT_SANITIZE=ON \
    -DPERSPLOT_GUI=OFF -DPERSPLOT_TESTS=OFF -DPERSPLOT_BENCH=OFF
fi
cmake --build "$build" -j "$(nproc)" \
  $(printf -- '--target fuzz_%s ' "${targets[@]}")

mkdir -p "$build/findings" "$build/logs"

# All targets run at once. With more targets than cores they share the
# cores for longer, so that each still gets SECONDS_PER_TARGET of a core:
# the same fuzzing as one target after the other on a core of its own.
cores=$(nproc)
wall=$seconds
if [[ ${#targets[@]} -gt $cores ]]; then
  wall=$(( (seconds * ${#targets[@]} + cores - 1) / cores ))
fi

# Runs one target; its status says whether it found anything.
fuzz_one() {
  local target=$1 corpus=$build/corpus/$1 log=$build/logs/$1.log
  mkdir -p "$corpus"
  # The checked-in seeds stay read-only; new inputs go to the build's corpus.
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ASAN_OPTIONS=detect_leaks=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$wall" -timeout=10 \
    -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1
}

echo "== fuzzing ${targets[*]} at once for ${wall}s on $cores cores" \
  "(${seconds}s of a core each)"
declare -A pids=()  # target -> pid
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  pids[$target]=$!
done
declare -A failed=()
for target in "${targets[@]}"; do
  wait "${pids[$target]}" || failed[$target]=1
done

status=0
total=0
for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  if [[ -n "${failed[$target]:-}" ]]; then
    tail -n 60 "$log"
    echo "fuzz_$target: FINDING (see $log and $build/findings/)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$log" | tail -n 1)
  echo "fuzz_$target: ${runs:-0} executions"
  total=$((total + ${runs:-0}))
done
echo "== fuzzing: $total executions in total"
exit "$status"
