#!/usr/bin/env bash
# Configures and builds Velkoran into build/release (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build/release}
shift || true
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKORAN_WERROR=ON "$@" >/dev/null
cmake --build "$BUILD_DIR"
