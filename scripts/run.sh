#!/usr/bin/env bash
# Sets up, builds and starts the Velkoran window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build/release
exec build/release/bin/velkoran
