#!/usr/bin/env bash
# Builds and runs the start-up benchmark: the window program from process
# start to its default catalogue loaded and painted, against a stock Qt
# Widgets window with the same content built here from
# bench/startup_floor.cpp with the same compiler and Qt (and, for
# information, an empty window from bench/startup_bare.cpp). It ends with a
# table of the medians of wall time, CPU time and peak memory of the program
# and the stock window, their ratios and whether each ratio is within its
# goal. Extra arguments go to the benchmark (for example
# --benchmark_repetitions=3).
#
# Usage: bench/startup.sh [build folder] [benchmark options...]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build/release}
shift || true

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel 2 --target velkoran startup_bench velkoran_data
BIN=$(cd "$BUILD_DIR/bin" && pwd)

# shellcheck disable=SC2046 # pkg-config's flags are meant to split
for program in startup_floor startup_bare; do
  c++ -std=c++20 -O2 -fPIC "bench/$program.cpp" $(pkg-config --cflags --libs Qt6Widgets) -o "$BIN/$program"
done

"$BIN/startup_bench" "$@"
