#!/usr/bin/env bash
# Starts the real Velkoran window under a virtual X server and saves PNGs of
# the main window in the standard layout and in the Star Control 3 layout, of
# the help window, of the main window on a dark desktop, and of the main
# window in German and in Russian, into docs/screenshots/.
#
# The dark shot runs the program as a desktop that sets Qt's colours would:
# through the qt6ct platform theme (QT_QPA_PLATFORMTHEME=qt6ct) with qt6ct's
# own "darker" colour scheme, in a configuration folder of this script's
# own. Every run keeps its settings in a temporary folder, so the shots start
# from the designed defaults and the user's settings stay untouched.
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

# Runs inside the virtual display: one program run per shot. The last
# argument is "light" (the virtual display's plain desktop) or "dark".
capture() {
  local program=$1 shot=$2 with_help=$3 theme=$7 locale=${8:-C.UTF-8}
  local config=$WORK/config-$theme
  # The window's language follows LANGUAGE and the locale, as on a desktop.
  local language=${locale%%_*}
  [ "$locale" = C.UTF-8 ] && language=en
  if [ "$theme" = dark ]; then
    LANGUAGE=$language LC_ALL=$locale APPDATA="$WORK/appdata" XDG_CONFIG_HOME="$config" \
      QT_QPA_PLATFORMTHEME=qt6ct QT_QPA_PLATFORM=xcb "$program" &
  else
    LANGUAGE=$language LC_ALL=$locale APPDATA="$WORK/appdata" XDG_CONFIG_HOME="$config" \
      QT_QPA_PLATFORM=xcb "$program" &
  fi
  local pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${TITLE//[()]/.}\$" | head -n 1)
  sleep 1 # the first activation loads the catalogue and paints
  local geometry x y menu
  geometry=$(xdotool getwindowgeometry --shell "$window")
  x=$(echo "$geometry" | sed -n 's/^X=//p')
  y=$(echo "$geometry" | sed -n 's/^Y=//p')
  # The menu bar above the designed 628 x 614 client area, and the status
  # bar of 20 pixels below it.
  menu=$(($(echo "$geometry" | sed -n 's/^HEIGHT=//p') - 614 - 20))
  y=$((y + menu))

  # The dark shot shows the arena's rules too (Ctrl+R): the Thraddash Torch
  # banned in both pools.
  # The virtual display has no window manager to give the window the
  # keyboard focus, which the shortcut needs.
  if [ "$theme" = dark ]; then
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+r
    sleep 0.3
  fi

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
    # Typed as the user types it, to the window with the focus: the help
    # window closes on the key press, before a sent release could reach it.
    xdotool key Return
    sleep 0.3
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

if [ "${1:-}" = --inside-display ]; then
  # Generate Random: grp2 left 8 + button 8..105, so x 64; its top is 352 in
  # the standard layout and 496 in the Star Control 3 layout, the button
  # 72..97 below it. The first pool cell: 264 + 168 + 17 = 449.
  capture "$2" main-standard.png yes 64 449 $((352 + 84)) light
  capture "$3" main-sc3.png no 64 449 $((496 + 84)) light
  capture "$2" main-dark.png no 64 449 $((352 + 84)) dark
  # The window in German and in Russian.
  capture "$2" main-de.png no 64 449 $((352 + 84)) light de_DE.UTF-8
  capture "$2" main-ru.png no 64 449 $((352 + 84)) light ru_RU.UTF-8
  exit 0
fi

# Packages for the virtual display, capturing and clicking; installed only
# when missing.
PACKAGES=(xvfb xauth xdotool imagemagick qt6-qpa-plugins fonts-wine qt6ct)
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

# The dark desktop: qt6ct's configuration with its "darker" colour scheme.
mkdir -p "$WORK/config-dark/qt6ct"
cat >"$WORK/config-dark/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
CONF

mkdir -p "$OUT"

# The captures run in a second instance of this script inside the virtual
# display (xvfb-run sets up the display and its authority file).
export WORK OUT TITLE
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$ROOT/scripts/screenshots.sh" --inside-display "$BIN/velkoran" "$WORK/sc3/velkoran"
