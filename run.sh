#!/usr/bin/env bash
# Builds persplot and starts it. Without a display, renders the default
# picture with persplot-cli instead and names the file.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build gui
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPERSPLOT_TESTS=OFF -DPERSPLOT_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target persplot-cli \
  $( [[ -f app/gui/CMakeLists.txt ]] && echo --target persplot )

if [[ -x build/app/gui/persplot && ( -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ) ]]; then
  exec build/app/gui/persplot "$@"
fi
picture=$PWD/persplot-default.png
if [[ -x build/app/gui/persplot ]]; then
  echo "No display (DISPLAY is not set): the desktop program cannot open its windows."
fi
echo "Rendering the default plot with persplot-cli instead."
build/cli/persplot-cli render -o "$picture"
echo "Picture written to $picture"
