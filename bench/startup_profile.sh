#!/usr/bin/env bash
# Counts the instructions of the window program's start-up and of the stock
# Qt window with the same content (bench/startup_floor.cpp) with valgrind's
# callgrind, and says where the window's extra instructions go. Unlike the timings of
# bench/startup.sh, the counts do not depend on what else the machine is
# doing, so a change's saving shows even on a busy machine.
#
# Usage: bench/startup_profile.sh [build folder]   (default build/release)
# Needs valgrind (Debian package valgrind).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build/release}

command -v valgrind >/dev/null || { echo "startup_profile: valgrind is not installed (apt install valgrind)" >&2; exit 1; }
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel 2 --target velkoran velkoran_data >/dev/null
BIN=$(cd "$BUILD_DIR/bin" && pwd)
# shellcheck disable=SC2046 # pkg-config's flags are meant to split
c++ -std=c++20 -O2 -fPIC bench/startup_floor.cpp $(pkg-config --cflags --libs Qt6Widgets) \
  -o "$BIN/startup_floor"

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
profile() { # program
  (cd "$BIN" && QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} VELKORAN_QUIT_WHEN_READY=1 \
    valgrind --tool=callgrind --callgrind-out-file="$OUT/$1.out" "./$1" >/dev/null 2>&1)
  callgrind_annotate --inclusive=yes "$OUT/$1.out" >"$OUT/$1.txt" 2>/dev/null
}
profile startup_floor
profile velkoran

total() { awk '/PROGRAM TOTALS/ {gsub(/,/, "", $1); print $1; exit}' "$OUT/$1.txt"; }
# The inclusive count of the first function whose name matches.
part() { awk -v pattern="$2" 'index($0, pattern) {gsub(/,/, "", $1); print $1; exit}' "$OUT/$1.txt"; }

floor=$(total startup_floor)
window=$(total velkoran)
row() { awk -v name="$1" -v count="${2:-0}" 'BEGIN {printf "%-48s %8.1f M\n", name, count / 1e6}'; }
row "stock Qt window, whole run" "$floor"
row "Velkoran, whole run" "$window"
awk -v a="$window" -v b="$floor" 'BEGIN {printf "%-48s %8.2f\n", "ratio", a / b}'
echo "Velkoran's parts (inclusive):"
row "  application object" "$(part velkoran 'QApplication::QApplication(')"
row "  fonts, style and icon" "$(part velkoran 'installVelkoranLook(')"
row "    of which fontconfig's own start" "$(part velkoran 'FcInitLoadConfigAndFonts')"
row "  window construction" "$(part velkoran 'TForm1::TForm1(')"
row "  catalogue load with its pictures" "$(part velkoran 'Session::loadCatalogue(')"
row "  first paint of the loaded window" "$(part velkoran 'RepaintBatch::~RepaintBatch(')"
row "  dynamic linking before main" "$(part velkoran '_dl_start ')"
echo "The stock window's parts:"
row "  fontconfig's own start (at its end)" "$(part startup_floor 'FcInitLoadConfigAndFonts')"
row "  dynamic linking before main" "$(part startup_floor '_dl_start ')"
