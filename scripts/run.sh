#!/usr/bin/env bash
# Installs what building and running need, builds the two programs (no
# tests, no benchmarks) into build/run and starts the Velkoran window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELKORAN_WERROR=OFF -DVELKORAN_TESTS=OFF -DVELKORAN_BENCH=OFF >/dev/null
cmake --build build/run --target velkoran velkoran-cli velkoran_data
exec build/run/bin/velkoran
