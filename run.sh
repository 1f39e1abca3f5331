#!/usr/bin/env bash
# Builds persplot and starts it. Without a display, renders the default
# picture with persplot-cli instead and names the file.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build gui
# Its own build folder, so that the tests' build (build/) keeps its options.
scripts/configure.sh build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPERSPLOT_GUI=ON -DPERSPLOT_TESTS=OFF -DPERSPLOT_BENCH=OFF
cmake --build build-run -j "$(nproc)" --target persplot-cli persplot

if [[ -x build-run/gui/persplot && ( -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ) ]]; then
  exec build-run/gui/persplot "$@"
fi
picture=$PWD/persplot-default.png
if [[ -x build-run/gui/persplot ]]; then
  echo "No display (DISPLAY is not set): the desktop program cannot open its windows."
fi
echo "Rendering the default plot with persplot-cli instead."
build-run/cli/persplot-cli render -o "$picture"
echo "Picture written to $picture"
