#!/usr/bin/env bash
# Checks the Windows build of Velkoran on Linux, under Wine:
#
#   1. builds the Windows programs and every Windows test program into
#      build/windows with the cached Windows libraries (scripts/windows.sh;
#      those libraries are built first when the cache lacks them), and stages
#      and zips the package;
#   2. makes one Wine prefix and one virtual X display for the whole run;
#   3. runs the test programs under Wine (ctest in build/windows); a test
#      program that fails is reported with its output and run once more,
#      and one that passes only then is named again at the end;
#   4. unpacks the zip into a temporary folder and, from there, runs
#      velkoran-cli.exe check, compares the team files that velkoran-cli.exe
#      draw --seed N --save writes with those of the Linux tool for the same
#      seeds and names (they must be the same bytes), reads match codes
#      drawn by either tool with the other's match to the same teams, and
#      starts velkoran.exe until its first load is painted;
#   5. with --screenshot, saves the unpacked window as
#      docs/screenshots/main-windows.png.
#
# Usage: scripts/windows-test.sh [--screenshot] [LINUX_BUILD_DIR]
#   LINUX_BUILD_DIR holds the Linux velkoran-cli to compare with (default
#   build/release; built there when missing).
#
# Environment: VELKORAN_WINDOWS_CACHE, VELKORAN_JOBS (see windows-deps.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

screenshot=0
if [ "${1:-}" = --screenshot ]; then
  screenshot=1
  shift
fi
LINUX_BUILD=${1:-build/release}
WINDOWS_BUILD=$ROOT/build/windows

# shellcheck source=windows.sh
source "$ROOT/scripts/windows.sh"
# shellcheck source=wine-run.sh
source "$ROOT/scripts/wine-run.sh"

log() { printf '[windows-test] %s\n' "$*" >&2; }
t_start=$SECONDS
elapsed() { windows_deps_elapsed $((SECONDS - $1)); }

# The Wine processes and the display go away whatever happens.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velkoran-windows-test.XXXXXX")
cleanup() {
  wine_run_end
  rm -rf "$WORK"
}
trap cleanup EXIT

# Text that Wine hands to the programs (arguments, file names) is read as
# UTF-8.
export LC_ALL=C.UTF-8

# --- 1. Build ----------------------------------------------------------------
t0=$SECONDS
windows_deps_main
extra_packages=()
[ $screenshot = 1 ] && extra_packages=(xdotool imagemagick)
if [ ${#extra_packages[@]} -gt 0 ]; then
  WINDOWS_DEPS_PACKAGES=("${extra_packages[@]}")
  windows_deps_install_packages
fi
if [ ! -x "$LINUX_BUILD/bin/velkoran-cli" ]; then
  scripts/build.sh "$LINUX_BUILD" >/dev/null
fi
version=$(windows_project_version)
windows_configure "$WINDOWS_BUILD" >/dev/null
log "building the Windows programs and tests"
nice -n 15 cmake --build "$WINDOWS_BUILD" --parallel "$VELKORAN_JOBS"
windows_package "$WINDOWS_BUILD" "$version"
log "built in $(elapsed "$t0")"

# --- 2. Wine -----------------------------------------------------------------
t0=$SECONDS
wine_run_begin
wine_run_xvfb_begin
log "Wine prefix and display ready in $(elapsed "$t0")"

# Every Wine run that failed first and passed when run once more, named
# again at the end.
retried=()

# --- 3. The test programs ------------------------------------------------------
t0=$SECONDS
# Qt's own translations beside the test programs, where the package has
# them beside velkoran.exe.
windows_qt_translations "$WINDOWS_BUILD/bin/translations"
# A test program under Wine now and then finishes its tests and then hangs
# in Wine's process exit until ctest's time runs out, once in a few runs.
# A test program that fails is said to have failed, with its output, and
# then gets one more run on its own; a real failure fails both. A pass on
# the second run is said again at the end, so that a flaky program does
# not go unnoticed.
if ! (cd "$WINDOWS_BUILD" && ctest --output-on-failure -j2 --timeout 600); then
  failed=$(cut -d : -f 2 "$WINDOWS_BUILD/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ')
  log "FAILED under Wine on the first run (their output is above): ${failed:-unknown}"
  log "running the failed test programs once more"
  if ! (cd "$WINDOWS_BUILD" && ctest --output-on-failure --timeout 600 --rerun-failed); then
    log "FAILED under Wine on the second run too: ${failed:-unknown}"
    exit 1
  fi
  retried+=("test programs ${failed% }")
  log "passed on the second run, after failing on the first: ${failed% }"
fi
log "test programs passed under Wine in $(elapsed "$t0")"

# --- 4. The package ----------------------------------------------------------
t0=$SECONDS
unzip -q "$ROOT/dist/velkoran-$version-win64.zip" -d "$WORK/unpacked"
PACKAGE=$WORK/unpacked/velkoran-$version-win64

# The Windows form of a Linux path, as Wine's drive Z: shows it.
windows_path() {
  local p=$1
  printf 'Z:%s' "${p//\//\\}"
}

# The programs run with the package folder as their only DLL folder: what
# the package lacks, they lack.
#
# windows_cli OUT ARGS...: velkoran-cli.exe ARGS under Wine, its standard
# output in OUT. A run that fails is reported with its exit code and output
# and run once more, as the test programs are: on a busy machine Wine has
# ended a program now and then without a word; a real fault fails both runs.
windows_cli() {
  local out=$1 attempt rc
  shift
  for attempt in 1 2; do
    rc=0
    wine_run --timeout 120 "$PACKAGE/velkoran-cli.exe" "$@" >"$out" 2>"$WORK/stderr" || rc=$?
    cat "$WORK/stderr" >&2
    if [ "$rc" = 0 ]; then
      [ "$attempt" = 2 ] && retried+=("velkoran-cli.exe $*")
      return 0
    fi
    log "velkoran-cli.exe $* ended with exit code $rc (run $attempt of 2); its output:"
    cat "$out" >&2
  done
  return 1
}
# linux_cli OUT ARGS...: the Linux velkoran-cli ARGS, its standard output in
# OUT; a failure is reported with its exit code and output.
linux_cli() {
  local out=$1 rc=0
  shift
  "$LINUX_BUILD/bin/velkoran-cli" "$@" >"$out" || rc=$?
  [ "$rc" = 0 ] && return 0
  log "velkoran-cli $* ended with exit code $rc; its output:"
  cat "$out" >&2
  return 1
}

check_out=$WORK/check.txt
windows_cli "$check_out" check || exit 1
# The program folder joins its paths with "\" on Windows.
if ! grep -q '^Catalogue: Z:.*\\ships\\uqm\.csv' "$check_out" || ! grep -q 'Androsynth Guardian' "$check_out"; then
  cat "$check_out" >&2
  log "velkoran-cli.exe check did not list the default catalogue from the package folder"
  exit 1
fi
log "velkoran-cli.exe check: $(head -n 1 "$check_out" | tr -d '\r')"

# Team names for the comparison: plain, the longest the file holds, names
# that the game shows cut at 30 bytes, letters outside ASCII, an emoji.
names=(
  "Random Team 1|Random Team 2"
  "Arena|Arena 2"
  "Ärger über Öl|Çà et là"
  "Звёздный флот|星际舰队"
  "Team 🚀 Rocket|Ωmega"
  "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabc|$(printf 'x%.0s' {1..29})é"
)
compared=0
for seed in 1 2 3 7 42 200 4096 123456789; do
  for pair in "${names[@]}"; do
    name1=${pair%%|*}
    name2=${pair#*|}
    linux=$WORK/linux-$compared
    windows=$WORK/windows-$compared
    mkdir -p "$linux" "$windows"
    for rules in "" "--rules arena --exact"; do
      # shellcheck disable=SC2086
      linux_cli "$WORK/out" draw --seed "$seed" $rules --name1 "$name1" --name2 "$name2" \
        --save --folder "$linux" || exit 1
      # shellcheck disable=SC2086
      windows_cli "$WORK/out" draw --seed "$seed" $rules --name1 "$name1" --name2 "$name2" \
        --save --folder "$(windows_path "$windows")" || exit 1
      if ! diff -r "$linux" "$windows" >&2; then
        log "seed $seed, names '$name1' / '$name2', rules '${rules:-plain}': the files differ"
        exit 1
      fi
      rm -f "$linux"/* "$windows"/*
    done
    compared=$((compared + 1))
  done
done
log "velkoran-cli.exe wrote the same bytes as the Linux tool for $compared seed and name pairs, plain and arena"

# Match codes read alike on both systems: the teams of a code that one
# system's tool draws under house rules are the teams that the other
# system's match reads from it (the "slots" of the JSON), and one seed gives
# one code on both. Windows ends its lines with CR LF.
json_slots() { grep -o '"slots":\[[0-9,]*\]' | tr -d '\r' || true; }
json_code() { grep -o '"code":"[^"]*"' | cut -d '"' -f 4 | tr -d '\r' || true; }
codes=0
for seed in 1 42 4096; do
  for rules in "--rules arena" "--rules one-30 --margin 5" "--rules arena --p1-budget 180 --max-ships 6" \
    "--mirror --exact --p2-ban 1,2,3"; do
    # shellcheck disable=SC2086
    linux_cli "$WORK/linux-draw" draw --json --seed "$seed" $rules || exit 1
    # shellcheck disable=SC2086
    windows_cli "$WORK/windows-draw" draw --json --seed "$seed" $rules || exit 1
    linux_code=$(json_code <"$WORK/linux-draw")
    windows_code=$(json_code <"$WORK/windows-draw")
    if [ -z "$linux_code" ] || [ "$linux_code" != "$windows_code" ]; then
      log "seed $seed, rules '$rules': the codes differ ('$linux_code' on Linux, '$windows_code' on Windows)"
      exit 1
    fi
    windows_cli "$WORK/read-on-windows" match --json "$linux_code" || exit 1
    linux_cli "$WORK/read-on-linux" match --json "$windows_code" || exit 1
    if [ "$(json_slots <"$WORK/read-on-windows")" != "$(json_slots <"$WORK/linux-draw")" ] ||
      [ "$(json_slots <"$WORK/read-on-linux")" != "$(json_slots <"$WORK/windows-draw")" ]; then
      log "seed $seed, rules '$rules': code $linux_code does not read to the teams it was drawn with"
      exit 1
    fi
    codes=$((codes + 1))
  done
done
log "velkoran-cli.exe and the Linux tool read each other's match codes to the same teams ($codes codes)"

# The window: loads the default catalogue at its first activation, paints,
# and ends (VELKORAN_QUIT_WHEN_READY).
if ! VELKORAN_QUIT_WHEN_READY=1 wine_run --timeout 120 "$PACKAGE/velkoran.exe"; then
  log "velkoran.exe did not start, load and paint"
  exit 1
fi
log "velkoran.exe started, loaded its ships and painted"
# Once more in German: the window takes the German translation and Qt's own
# from translations/ beside it, and says so on stderr when asked.
german_log=$(mktemp)
if ! LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de VELKORAN_LOG_LANGUAGE=1 VELKORAN_QUIT_WHEN_READY=1 \
    wine_run --timeout 120 "$PACKAGE/velkoran.exe" 2>"$german_log"; then
  log "velkoran.exe did not start in German"; cat "$german_log" >&2; exit 1
fi
if ! grep -q 'velkoran: language de, Qt translation .*qtbase_de.qm' "$german_log"; then
  log "velkoran.exe did not load the German translations:"; cat "$german_log" >&2; exit 1
fi
rm -f "$german_log"
log "velkoran.exe started in German with Qt's German texts"
log "package checked in $(elapsed "$t0")"

# --- 5. Screenshot -----------------------------------------------------------
if [ $screenshot = 1 ]; then
  title="Velkoran (v$version)"
  # A game's teams folder under the prefix's %APPDATA%, so that the folder
  # label names the game.
  mkdir -p "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/uqm/teams"
  wine_run "$PACKAGE/velkoran.exe" &
  pid=$!
  window=$(DISPLAY=$VELKORAN_WINE_XVFB_DISPLAY timeout 60 \
    xdotool search --sync --onlyvisible --name "^${title//[()]/.}\$" | head -n 1)
  sleep 2 # the first activation loads the catalogue and paints
  DISPLAY=$VELKORAN_WINE_XVFB_DISPLAY xdotool windowfocus --sync "$window" || true
  # Generate Random from the menu bar's shortcut, then a moment to paint.
  DISPLAY=$VELKORAN_WINE_XVFB_DISPLAY xdotool key ctrl+g
  sleep 1
  mkdir -p docs/screenshots
  DISPLAY=$VELKORAN_WINE_XVFB_DISPLAY import -window "$window" docs/screenshots/main-windows.png
  log "saved docs/screenshots/main-windows.png"
  kill "$pid" 2>/dev/null || true
  "$WINE_RUN_WINESERVER" -k 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi

if [ ${#retried[@]} -gt 0 ]; then
  log "Windows checks passed in $(elapsed "$t_start"), but these runs failed under Wine first and passed only when run once more:"
  printf '[windows-test]   %s\n' "${retried[@]}" >&2
else
  log "Windows checks passed in $(elapsed "$t_start")"
fi
