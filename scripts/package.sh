#!/usr/bin/env bash
# Builds the Debian package velkoran_<version>_<architecture>.deb in
# build/package and checks it:
#
#   - lintian finds no error;
#   - the desktop entry passes desktop-file-validate and names the packaged
#     program and icon, the AppStream metadata passes appstreamcli, the
#     manual pages are in section 6, as for every program in /usr/games, and
#     the bash and zsh completions are where those shells look;
#   - unpacked into a temporary folder (never into the system), with HOME in
#     a temporary folder too, the packaged programs run: velkoran-cli checks
#     the default catalogue, draws and saves two 69-byte team files into the
#     game's teams folder, and into $XDG_DATA_HOME/velkoran/teams when its
#     program folder is not writable, and the window loads and paints its
#     first catalogue offscreen.
#
# Every check runs even when an earlier one failed; the script then names the
# failed ones and exits 1. It prints how long each step took.
#
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build/package
APP_ID=org.velkoran.Velkoran
# The package is in Debian's games section, whose programs go to /usr/games.
PROGRAM_DIR=games

step_started=0
step() {
  step_started=$(date +%s%N)
  echo "== $*"
}
step_done() {
  local tenths=$((($(date +%s%N) - step_started) / 100000000))
  echo "   ($((tenths / 10)).$((tenths % 10)) s)"
}

failed=()
check() {
  local name=$1
  shift
  if "$@"; then
    echo "   ok: $name"
  else
    echo "   FAILED: $name" >&2
    failed+=("$name")
  fi
}

all_started=$(date +%s)

step "Packages"
scripts/setup.sh package
step_done

step "Configure and build (Release, Debian's compiler flags)"
# dpkg-buildflags gives the flags Debian builds its packages with, hardening
# included; its -O2 stands, as in Debian's own packages, instead of CMake's
# -O3 for Release.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=$PROGRAM_DIR \
  -DVELKORAN_WERROR=OFF -DVELKORAN_TESTS=OFF -DVELKORAN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$BUILD_DIR" --parallel 2 --target velkoran velkoran-cli velkoran_data
step_done

step "cpack -G DEB"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
deb="$BUILD_DIR/velkoran_${version}_$(dpkg --print-architecture).deb"
rm -f "$BUILD_DIR"/velkoran_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
if [ ! -f "$deb" ]; then
  echo "cpack did not write $deb" >&2
  exit 1
fi
echo "   $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends | sed 's/^/   /'
step_done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
chmod 755 "$WORK" # the unprivileged run below reads the unpacked programs

step "lintian"
lintian_ok() {
  lintian --fail-on error --info "$deb" 2>&1 | grep -v '^running with root privileges' | sed 's/^/   /'
  return "${PIPESTATUS[0]}"
}
check "lintian finds no error" lintian_ok
step_done

step "Unpack and validate the desktop entry and the AppStream metadata"
rootfs=$WORK/root
mkdir "$rootfs"
dpkg-deb -x "$deb" "$rootfs"
chmod 755 "$rootfs"
desktop=$rootfs/usr/share/applications/$APP_ID.desktop
metainfo=$rootfs/usr/share/metainfo/$APP_ID.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
desktop_names_packaged_files() {
  local exec try icon
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  try=$(sed -n 's/^TryExec=//p' "$desktop")
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$rootfs/usr/$PROGRAM_DIR/$exec" ] && [ -x "$rootfs/usr/$PROGRAM_DIR/$try" ] &&
    [ -f "$rootfs/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] &&
    [ -f "$rootfs/usr/share/icons/hicolor/48x48/apps/$icon.png" ]
}
check "the desktop entry's Exec, TryExec and Icon are in the package" desktop_names_packaged_files
# Programs in /usr/games have their manual pages in section 6 (Debian policy,
# 12.1), named and headed as such.
manual_pages_in_section_6() {
  local program page
  for program in velkoran velkoran-cli; do
    page=$rootfs/usr/share/man/man6/$program.6.gz
    [ -f "$page" ] || { echo "   no $page"; return 1; }
    gzip -dc "$page" | grep -Eq '^\.TH [^ ]+ 6 ' || { echo "   $page is not headed for section 6"; return 1; }
  done
  if [ -d "$rootfs/usr/share/man/man1" ]; then
    echo "   the package still has pages in section 1:"
    find "$rootfs/usr/share/man/man1" -type f | sed 's/^/   /'
    return 1
  fi
}
check "the manual pages are in section 6" manual_pages_in_section_6
# bash-completion and Debian's zsh load a package's completions from these
# folders.
completions_in_their_folders() {
  [ -f "$rootfs/usr/share/bash-completion/completions/velkoran-cli" ] &&
    [ -f "$rootfs/usr/share/zsh/vendor-completions/_velkoran-cli" ]
}
check "the bash and zsh completions are in the package" completions_in_their_folders
step_done

step "Run the unpacked programs"
bin=$rootfs/usr/$PROGRAM_DIR
home=$WORK/home
mkdir -p "$home"
# Only the variables the programs read for their folders are set.
run_clean() {
  env -u UQM_CONFIG_DIR -u APPDATA -u XDG_DATA_HOME HOME="$home" "$@"
}

cli_check() {
  if ! run_clean "$bin/velkoran-cli" check >"$WORK/check.out" 2>&1 || ! grep -q '^25 ships;' "$WORK/check.out"; then
    sed 's/^/   /' "$WORK/check.out"
    return 1
  fi
}
check "velkoran-cli check loads the packaged catalogue" cli_check

# Two team files of 69 bytes each, and nothing else, in FOLDER.
two_team_files() {
  local folder=$1 count=0 file
  for file in "$folder"/*.mle; do
    [ -f "$file" ] || continue
    [ "$(stat -c %s "$file")" -eq 69 ] || { echo "   $file is not 69 bytes"; return 1; }
    count=$((count + 1))
  done
  [ "$count" -eq 2 ] || { echo "   $count team files in $folder, not 2"; return 1; }
}

# The game's folder exists (the game makes its teams folder at start), so the
# detected saving folder is ~/.uqm/teams.
cli_save_game_folder() {
  mkdir -p "$home/.uqm/teams"
  run_clean "$bin/velkoran-cli" draw --seed 1 --save >"$WORK/save.out" 2>&1 ||
    { sed 's/^/   /' "$WORK/save.out"; return 1; }
  two_team_files "$home/.uqm/teams"
}
check "velkoran-cli draw --save writes two team files into ~/.uqm/teams" cli_save_game_folder

# No game folder, and a program folder its user cannot write: the teams go
# to $XDG_DATA_HOME/velkoran/teams. Root may write anywhere, so root runs the
# program as nobody; anyone else gets a program folder without write access.
cli_save_data_home() {
  local plain_home=$WORK/plain-home data_home=$WORK/data-home
  mkdir -p "$plain_home" "$data_home"
  local -a as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$plain_home" "$data_home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  else
    chmod a-w "$bin"
  fi
  local status=0
  env -u UQM_CONFIG_DIR -u APPDATA HOME="$plain_home" XDG_DATA_HOME="$data_home" \
    "${as_user[@]}" "$bin/velkoran-cli" draw --seed 2 --save >"$WORK/save2.out" 2>&1 || status=$?
  chmod u+w "$bin"
  if [ "$status" -ne 0 ]; then
    sed 's/^/   /' "$WORK/save2.out"
    return 1
  fi
  two_team_files "$data_home/velkoran/teams"
}
check "velkoran-cli draw --save writes into \$XDG_DATA_HOME/velkoran/teams when the program folder is not writable" \
  cli_save_data_home

# The window ends by itself once its first load is painted, also when the
# load failed and an error box is up; so the run is traced, and the window
# must have opened the packaged catalogue.
window_starts() {
  local status=0
  run_clean QT_QPA_PLATFORM=offscreen VELKORAN_QUIT_WHEN_READY=1 \
    timeout 60 strace -f -q -e trace=open,openat -o "$WORK/window.trace" \
    "$bin/velkoran" >"$WORK/window.out" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    [ "$status" -eq 124 ] && echo "   the window did not finish its first load within 60 seconds"
    sed 's/^/   /' "$WORK/window.out"
    return 1
  fi
  if ! grep -Eq "\"$rootfs/[^\"]*share/velkoran/ships/uqm\.csv\", [^)]*\) = [0-9]+\$" "$WORK/window.trace"; then
    echo "   the window did not open the packaged catalogue; it tried:"
    grep -E 'uqm\.csv' "$WORK/window.trace" | sed 's/^/   /' || true
    return 1
  fi
}
check "the window loads the packaged catalogue and paints it offscreen" window_starts
step_done

echo "== scripts/package.sh took $(($(date +%s) - all_started)) s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "package checks failed:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "Package checks passed: $deb"
