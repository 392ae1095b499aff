#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*_fuzz.cpp) with clang 14,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each one for a
# fixed time over its seed corpus in fuzz/corpus/<name>/. Any crash, leak,
# time-out (one second per input), memory blow-up or sanitizer report fails
# the run; the input that caused it is kept under <build>/artifacts/. A
# single allocation above 128 MB counts as a failure too: no reader may come
# near that with the 64 MB picture cap and the 16 MB file limit in force.
#
#   scripts/fuzz.sh [seconds-per-target]      (default 20)
#
# VELKORAN_FUZZ_BUILD names the build folder (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-20}
case "$SECONDS_PER_TARGET" in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2; exit 2 ;;
esac
BUILD_DIR=${VELKORAN_FUZZ_BUILD:-build/fuzz}
scripts/setup.sh

CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELKORAN_FUZZ=ON -DVELKORAN_TESTS=OFF -DVELKORAN_BENCH=OFF >/dev/null

targets=()
for source in fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$BUILD_DIR" --target "${targets[@]}" -- -j2

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

ARTIFACTS="$BUILD_DIR/artifacts"
WORK="$BUILD_DIR/fuzz-work"
mkdir -p "$ARTIFACTS"

failed=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  seeds="fuzz/corpus/$name"
  if [ ! -d "$seeds" ]; then
    echo "$target: no seed corpus in $seeds" >&2
    failed+=("$target")
    continue
  fi
  # New inputs go into a scratch corpus, so the seeds in the repository stay
  # as they are.
  rm -rf "${WORK:?}/$name"
  mkdir -p "$WORK/$name"
  log="$BUILD_DIR/$target.log"
  if "$BUILD_DIR/bin/$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=128 \
      -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$target-" "$WORK/$name" "$seeds" >"$log" 2>&1; then
    summary=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    echo "$target: ok  ${summary}"
  else
    echo "$target: FAILED (log: $log)" >&2
    grep -E 'ERROR|SUMMARY|broken promise|Test unit written' "$log" | head -20 >&2 || true
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
