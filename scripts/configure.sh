#!/usr/bin/env bash
# Configures a build folder: with Ninja when it is installed and the folder
# is new (a folder configured before keeps its generator).
#   scripts/configure.sh BUILD_DIR [CMAKE OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
generator=()
if [[ ! -f $dir/CMakeCache.txt ]] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
