#!/usr/bin/env bash
# Starts the real Velkoran window under a virtual X server and saves PNGs of
# the main window in the standard layout and in the Star Control 3 layout, and
# of the help window, into docs/screenshots/.
#
# The program takes no arguments and always loads ships/uqm.csv beside
# itself, so the Star Control 3 shot runs a copy of the program from a
# temporary program folder whose default catalogue is the sample Star
# Control 3 catalogue kept with the tests.
#
# Usage: scripts/screenshots.sh [build folder]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${1:-build/release}
OUT=$ROOT/docs/screenshots
TITLE='Velkoran (v1.0.2)'

# Runs inside the virtual display: one program run per layout.
capture() {
  local program=$1 shot=$2 with_help=$3
  APPDATA="$WORK/appdata" QT_QPA_PLATFORM=xcb "$program" &
  local pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${TITLE//[()]/.}\$" | head -n 1)
  sleep 1 # the first activation loads the catalogue and paints
  local geometry x y
  geometry=$(xdotool getwindowgeometry --shell "$window")
  x=$(echo "$geometry" | sed -n 's/^X=//p')
  y=$(echo "$geometry" | sed -n 's/^Y=//p')

  # Draw both teams ("Generate Random" sits in the generator box, whose top
  # follows the layout), then rest the mouse on the first ship of player 1's
  # pool so its information shows.
  local generate_y=$6
  xdotool mousemove $((x + $4)) $((y + generate_y)) click 1
  sleep 0.5
  xdotool mousemove $((x + $5)) $((y + 41))
  sleep 0.5
  import -window "$window" "$OUT/$shot"
  echo "Saved $OUT/$shot"

  if [ "$with_help" = yes ]; then
    xdotool mousemove $((x + 592)) $((y + 576)) click 1
    local help
    help=$(timeout 30 xdotool search --sync --onlyvisible --name '^Help$' | head -n 1)
    sleep 0.5
    import -window "$help" "$OUT/help.png"
    echo "Saved $OUT/help.png"
    xdotool key --window "$help" Return
    sleep 0.3
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

if [ "${1:-}" = --inside-display ]; then
  # Generate Random: grp2 left 8 + button 8..105, so x 64; its top is 352 in
  # the standard layout and 496 in the Star Control 3 layout, the button
  # 72..97 below it. The first pool cell: 264 + 168 + 17 = 449.
  capture "$2" main-standard.png yes 64 449 $((352 + 84))
  capture "$3" main-sc3.png no 64 449 $((496 + 84))
  exit 0
fi

# Packages for the virtual display, capturing and clicking; installed only
# when missing.
PACKAGES=(xvfb xauth xdotool imagemagick qt6-qpa-plugins fonts-wine)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel 2 --target velkoran velkoran_data
BIN=$(cd "$BUILD_DIR/bin" && pwd)

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A saving folder to detect, so the folder label shows a game's name rather
# than whatever this machine happens to hold.
mkdir -p "$WORK/appdata/uqm/teams"

# The Star Control 3 program folder: the program, the sample catalogue as its
# default catalogue, the sample's pictures.
mkdir -p "$WORK/sc3/ships" "$WORK/sc3/pics"
cp "$BIN/velkoran" "$WORK/sc3/"
cp "$ROOT/tests/data/sc3/ships/uqm.csv" "$WORK/sc3/ships/uqm.csv"
cp "$ROOT/tests/data/sc3/pics/"* "$WORK/sc3/pics/"

mkdir -p "$OUT"

# The captures run in a second instance of this script inside the virtual
# display (xvfb-run sets up the display and its authority file).
export WORK OUT TITLE
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$ROOT/scripts/screenshots.sh" --inside-display "$BIN/velkoran" "$WORK/sc3/velkoran"
