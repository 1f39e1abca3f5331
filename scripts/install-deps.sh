#!/usr/bin/env bash
# Installs the Debian packages persplot needs, when they are missing.
#   scripts/install-deps.sh build   compiler, CMake, Ninja, ccache, libpng, cairo,
#                                   toml++, DejaVu fonts
#   scripts/install-deps.sh gui     + Qt 6 Widgets
#   scripts/install-deps.sh test    + GoogleTest, Google Benchmark, muParser
#                                     (benchmarks only), clang for the fuzzers,
#                                     rsvg-convert and poppler for SVG and PDF
#   scripts/install-deps.sh bench   + the peers and tools of scripts/bench.sh:
#                                     muParser, gnuplot, GNU time
# Several sets may be named at once.
set -euo pipefail

packages=()
for set in "$@"; do
  case "$set" in
    build) packages+=(g++ cmake make ninja-build ccache pkg-config libpng-dev
                      libcairo2-dev libtomlplusplus-dev fonts-dejavu-core) ;;
    gui) packages+=(qt6-base-dev fonts-dejavu-core) ;;
    test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
                     clang-14 libclang-rt-14-dev librsvg2-bin poppler-utils) ;;
    bench) packages+=(libmuparser-dev gnuplot-nox time) ;;
    *) echo "install-deps.sh: unknown package set '$set'" >&2; exit 64 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "persplot needs these Debian packages; install them as root with:" >&2
  echo "  sudo apt-get update && sudo $command" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$command
