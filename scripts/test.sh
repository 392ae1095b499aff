#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the same suite
# built with AddressSanitizer and UndefinedBehaviorSanitizer (a sanitizer
# report fails the run), then each fuzz target for a short fixed time, then
# the Debian package is built and checked, then the Windows build is checked
# under Wine when the Windows libraries are cached.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# The game's public package for the tests of its pictures, fetched once into
# a cache outside the clone; without it those tests say why they skip.
scripts/game-content.sh
export QT_QPA_PLATFORM=offscreen

scripts/build.sh build/release
(cd build/release && ctest --output-on-failure -j2)

scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DVELKORAN_SANITIZE=ON -DVELKORAN_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
(cd build/asan && ctest --output-on-failure -j2)

scripts/fuzz.sh "${VELKORAN_FUZZ_SECONDS:-20}"

# The package checks run its programs without the sanitizers' settings.
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS QT_QPA_PLATFORM
scripts/package.sh

# The Windows build under Wine, when this machine has built the Windows Qt
# before (scripts/windows-deps.sh; 40 to 50 minutes on two cores, too long
# for every run).
source scripts/windows-deps.sh
if windows_deps_qt_cached; then
  scripts/windows-test.sh build/release
else
  echo "Windows checks skipped: no Windows Qt in $VELKORAN_WINDOWS_CACHE" \
       "(scripts/windows-deps.sh builds it once, in 40 to 50 minutes)."
fi
