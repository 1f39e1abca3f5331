#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo, in build-bench/) and runs them all:
#   1. the formula evaluator, one point at a time and in batches, beside
#      muParser (one point at a time and in its bulk mode, on one thread)
#      and hand-written C++,
#   2. whole headless plots at 30, 100, 300 and 1000 segments each way,
#      classic and modern, and the modern picture drawn again from a kept
#      surface (what a turn with the mouse costs); the modern picture with
#      its axes box and colour by height beside the classic colours, to PNG
#      and to SVG, and the SVG of a 300 x 300 surface (its size in MB),
#   3. the rasterizer's primitives; smooth shading beside flat shading of
#      the same cells, the lattice normals, and the extra evaluations of the
#      dome's round rim,
#   4. persplot-cli render beside gnuplot's splot of the same surface and
#      grid into a 500 x 500 PNG: wall and CPU time, peak resident memory,
#   5. the desktop program (Qt's offscreen platform, and the X display if
#      one is set): the default plot from the click on Start to the last
#      repaint; Exit and Start while the plot is inside one evaluation that
#      takes seconds; frames a second while dragging the surface round,
#      modern at 30, 100 and 300 segments, classic at 30 and 100.
# Every figure is the median over repetitions, with the lowest and highest
# beside it: the machine may be busy with other work, so look at the spread.
#
#   scripts/bench.sh [REPETITIONS]        (default 9; gnuplot runs 3 times)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
repetitions=${1:-9}
gnuplot_repetitions=3

scripts/install-deps.sh build gui test bench

echo "== Build (build-bench/, RelWithDebInfo)"
scripts/configure.sh build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPERSPLOT_GUI=ON -DPERSPLOT_TESTS=OFF -DPERSPLOT_BENCH=ON
cmake --build build-bench -j 2 --target eval_vs_peers plot modern raster look \
  persplot-cli gui_plot_click gui_exit_latency gui_drag_frames \
  gui_slider_frames

echo
echo "== 1. Formula evaluator (one point, batches) beside muParser and hand-written C++"
build-bench/bench/eval_vs_peers --repetitions "$repetitions"

gbench_flags=(--benchmark_repetitions="$repetitions"
              --benchmark_report_aggregates_only=true)
echo "== 2. Whole plots of the default scene, classic and modern"
build-bench/bench/plot "${gbench_flags[@]}"
build-bench/bench/modern "${gbench_flags[@]}"
echo
echo "== 3. Rasterizer; light and detail"
build-bench/bench/raster "${gbench_flags[@]}"
build-bench/bench/look "${gbench_flags[@]}"

echo
echo "== 4. persplot-cli render beside gnuplot"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median, lowest and highest of the numbers on standard input, one a line.
spread() {
  sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.3f %.3f %.3f\n", m, v[1], v[NR] }'
}

# Runs a command N times under /usr/bin/time; prints the median (lowest ..
# highest) of wall seconds, CPU (user + system) seconds and peak resident
# megabytes, and leaves the median wall and CPU seconds in $wall and $cpu.
measure() {
  local runs=$1 label=$2
  shift 2
  local log=$work/time.log
  : >"$log"
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -f "%e %U %S %M" -a -o "$log" "$@" >/dev/null
  done
  local w w_lo w_hi c c_lo c_hi m m_lo m_hi
  read -r w w_lo w_hi < <(awk '{ print $1 }' "$log" | spread)
  read -r c c_lo c_hi < <(awk '{ print $2 + $3 }' "$log" | spread)
  read -r m m_lo m_hi < <(awk '{ print $4 / 1024 }' "$log" | spread)
  wall=$w cpu=$c
  printf '  %-26s wall %6.3f s (%.3f .. %.3f)  cpu %6.3f s (%.3f .. %.3f)  peak %5.1f MB (%.1f .. %.1f)\n' \
    "$label" "$w" "$w_lo" "$w_hi" "$c" "$c_lo" "$c_hi" "$m" "$m_lo" "$m_hi"
}

gnuplot_script() {  # SEGMENTS: the default surface, pm3d quads in depth order
  cat <<EOF
set terminal png size 500,500
set output '$work/gnuplot.png'
set xrange [-2:2]; set yrange [-2:2]
set samples $(($1 + 1)); set isosamples $(($1 + 1))
set pm3d depthorder; unset colorbox; unset key
splot -4*exp(-x**2-y**2) with pm3d
EOF
}

for segments in 30 100 300 1000; do
  measure "$repetitions" "persplot-cli $segments x $segments" \
    build-bench/cli/persplot-cli render --segm-x "$segments" \
    --segm-y "$segments" -o "$work/persplot.png"
  ours_wall=$wall ours_cpu=$cpu
  measure "$repetitions" "persplot-cli --modern $segments" \
    build-bench/cli/persplot-cli render --modern --segm-x "$segments" \
    --segm-y "$segments" -o "$work/persplot.png"
  if [[ $segments -ge 300 ]]; then
    gnuplot_script "$segments" >"$work/splot.gp"
    measure "$gnuplot_repetitions" "gnuplot $segments x $segments" \
      gnuplot "$work/splot.gp"
    awk -v gw="$wall" -v gc="$cpu" -v ow="$ours_wall" -v oc="$ours_cpu" \
      'BEGIN { printf "  %-26s wall %.1fx  cpu %.1fx\n", "gnuplot / persplot-cli", gw / ow, gc / oc }'
  fi
done

echo
echo "== 5. Desktop program: Start, Exit, dragging the surface and a slider"
platforms=(offscreen)
if [[ -n "${DISPLAY:-}" ]]; then platforms+=(xcb); fi
for platform in "${platforms[@]}"; do
  QT_QPA_PLATFORM=$platform build-bench/bench/gui/gui_plot_click 50 2>/dev/null
  QT_QPA_PLATFORM=$platform build-bench/bench/gui/gui_exit_latency "$repetitions" 2>/dev/null
  QT_QPA_PLATFORM=$platform build-bench/bench/gui/gui_drag_frames 3 2>/dev/null
  QT_QPA_PLATFORM=$platform build-bench/bench/gui/gui_slider_frames 3 2>/dev/null
done
