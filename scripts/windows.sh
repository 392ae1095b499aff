#!/usr/bin/env bash
# Builds the Windows (64-bit) package of Velkoran on Debian 12:
#
#   1. scripts/windows-deps.sh: the MinGW-w64 toolchain, Wine, and the
#      Windows builds of Qt, libjpeg-turbo, GoogleTest, zlib and libzip
#      (cached outside the clone, built once);
#   2. configures the project with cmake/mingw-w64-x86_64.cmake into
#      build/windows and builds velkoran.exe and velkoran-cli.exe;
#   3. stages dist/velkoran-<version>-win64/ (the programs, the DLLs and Qt
#      plugins they load, the MinGW runtime, ships/ and pics/, README.txt) and
#      zips it to dist/velkoran-<version>-win64.zip.
#
# Usage: scripts/windows.sh [BUILD_DIR]      (default: build/windows)
#
# When sourced, it only defines the functions (windows_configure,
# windows_package, windows_stage, windows_dll_closure ...); call windows_main
# to do all.
#
# Environment: VELKORAN_WINDOWS_CACHE (see windows-deps.sh), VELKORAN_JOBS.

WINDOWS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=windows-deps.sh
source "$WINDOWS_ROOT/scripts/windows-deps.sh"

windows_log() { printf '[windows] %s\n' "$*" >&2; }

# The version in the top-level project() call.
windows_project_version() {
  sed -nE 's/^[[:space:]]*project\([^)]*VERSION[[:space:]]+([0-9]+(\.[0-9]+)*).*/\1/p' \
    "$WINDOWS_ROOT/CMakeLists.txt" | head -n 1
}

# Folders the Windows DLLs of a package are taken from: the cached Qt's bin/,
# the posix compiler's runtime (libstdc++-6.dll, libgcc_s_seh-1.dll) and the
# MinGW sysroot (libwinpthread-1.dll), and libjpeg-turbo's bin/ (empty while
# it is built static).
windows_dll_dirs() {
  local d
  for d in "$VELKORAN_WINDOWS_QT/bin" "$(windows_deps_mingw_gcc_dir)" \
           "$(dirname "$(windows_deps_winpthread_dll)")" "$VELKORAN_WINDOWS_JPEG/bin"; do
    [ -d "$d" ] && printf '%s\n' "$d"
  done
}

# windows_dll_closure FILE...
# Prints the paths of the DLLs the given executables and DLLs load, directly
# or through each other, that come from windows_dll_dirs. DLLs of Windows
# itself (KERNEL32.dll, USER32.dll ...) are not in those folders and are left
# out.
windows_dll_closure() {
  local -A seen=()
  local queue=("$@") file name dir found
  local dirs
  mapfile -t dirs < <(windows_dll_dirs)
  while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r name; do
      [ -n "$name" ] || continue
      [ -n "${seen[${name,,}]:-}" ] && continue
      seen[${name,,}]=1
      found=""
      for dir in "${dirs[@]}"; do
        # Windows names are case-insensitive; the files here are not.
        found=$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)
        [ -n "$found" ] && break
      done
      if [ -n "$found" ]; then
        printf '%s\n' "$found"
        queue+=("$found")
      fi
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p')
  done
}

# The Qt plugins a Windows package of Velkoran ships, relative to Qt's
# plugins/ folder: the Windows platform, the offscreen platform (velkoran-cli
# picks it when QT_QPA_PLATFORM is unset, and without it stops at once with
# exit code 2), the Windows 10/11 look, and the ico reader (bmp and png are
# built into Qt6Gui; JPEG goes through Velkoran's own libjpeg code, not Qt's
# plugin).
WINDOWS_QT_PLUGINS=(
  platforms/qwindows.dll
  platforms/qoffscreen.dll
  styles/qwindowsvistastyle.dll
  imageformats/qico.dll
)

# windows_stage DEST EXE...
# Copies the executables into DEST with the Qt plugins above and every DLL
# that the executables and plugins load.
windows_stage() {
  local dest=$1 f plugin
  shift
  mkdir -p "$dest"
  for f in "$@"; do
    cp "$f" "$dest/"
  done
  local loaded=("$@")
  for plugin in "${WINDOWS_QT_PLUGINS[@]}"; do
    mkdir -p "$dest/$(dirname "$plugin")"
    cp "$VELKORAN_WINDOWS_QT/plugins/$plugin" "$dest/$plugin"
    loaded+=("$dest/$plugin")
  done
  while read -r f; do
    cp "$f" "$dest/"
  done < <(windows_dll_closure "${loaded[@]}")
  # Without their symbol tables the files are about a third smaller.
  find "$dest" -type f \( -iname '*.exe' -o -iname '*.dll' \) \
    -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
}

windows_readme() {
  local version=$1
  # Windows line ends, for Notepad.
  sed 's/$/\r/' <<EOF
Velkoran $version for Windows (64-bit)

Velkoran draws random, fair Super Melee teams for two players of Star Control
1 and 2 (The Ur-Quan Masters), Star Control 3 and Project 6014, and writes
each team as the file the game loads.

Starting it
  Unpack the whole folder anywhere and double-click velkoran.exe. Nothing is
  installed; the DLL files and the platforms, styles and imageformats folders
  beside it are the program's own and must stay next to it.

Ships and pictures
  ships\\uqm.csv (and its translated twin uqm-lang.csv) is the ship catalogue
  that loads at start; pics\\ holds the ship pictures. Both may be edited or
  replaced.

Command line
  velkoran-cli.exe does the same work without a window, from a Command
  Prompt:
    velkoran-cli check [CATALOGUE]
    velkoran-cli draw --budget 200 --save
  velkoran-cli --help lists every option.
EOF
}

windows_build_dir=""

windows_configure() {
  local build=$1 tests=${VELKORAN_WINDOWS_TESTS:-ON}
  local rt_dirs=() d
  mapfile -t rt_dirs < <(windows_dll_dirs)
  # Test programs run under Wine (scripts/wine-run.sh), with the cached
  # DLLs reachable, on an Xvfb display when the test run provides one.
  local emulator="$WINDOWS_ROOT/scripts/wine-run.sh"
  for d in "${rt_dirs[@]}"; do
    emulator="$emulator;--dll-dir;$d"
  done
  windows_log "configuring $build"
  cmake -S "$WINDOWS_ROOT" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$VELKORAN_TOOLCHAIN_FILE" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$VELKORAN_WINDOWS_QT;$VELKORAN_WINDOWS_JPEG;$VELKORAN_WINDOWS_GTEST;$VELKORAN_WINDOWS_ZLIB;$VELKORAN_WINDOWS_LIBZIP" \
    -DQT_HOST_PATH="$VELKORAN_QT_HOST_PATH" \
    -DQT_HOST_PATH_CMAKE_DIR="$VELKORAN_QT_HOST_CMAKE_DIR" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DVELKORAN_TESTS="$tests" -DVELKORAN_BENCH=OFF
}

windows_main() {
  local build=${1:-$WINDOWS_ROOT/build/windows}
  local version t0=$SECONDS
  version=$(windows_project_version)
  [ -n "$version" ] || { windows_log "no project version in CMakeLists.txt"; return 1; }

  windows_deps_main || return 1

  windows_configure "$build" || return 1
  windows_log "building velkoran and velkoran-cli"
  nice -n 15 cmake --build "$build" --parallel "$VELKORAN_JOBS" --target velkoran velkoran-cli || return 1

  windows_package "$build" "$version" || return 1
  windows_log "done in $(windows_deps_elapsed $((SECONDS - t0)))"
}

# windows_qt_translations DEST
# Qt's own translations of its boxes and dialogs (qtbase_<code>.qm) for each
# language the windows speak, which the program loads from translations/
# beside itself. The Windows Qt is built without them; the .qm files are the
# same on every system, so Debian's (qt6-translations-l10n) serve.
windows_qt_translations() {
  local dest=$1 code found
  mkdir -p "$dest" || return 1
  for code in $(sed -nE 's/^set\(VELKORAN_LANGUAGES (.*)\)$/\1/p' "$WINDOWS_ROOT/src/ui/CMakeLists.txt"); do
    found=""
    for dir in "$VELKORAN_WINDOWS_QT/translations" /usr/share/qt6/translations; do
      if [ -f "$dir/qtbase_$code.qm" ]; then found=$dir/qtbase_$code.qm; break; fi
    done
    [ -n "$found" ] || { windows_log "no qtbase_$code.qm (install qt6-translations-l10n)"; return 1; }
    cp "$found" "$dest/" || return 1
  done
}

# windows_package BUILD_DIR VERSION
# Stages dist/velkoran-VERSION-win64/ from the programs in BUILD_DIR/bin and
# zips it.
windows_package() {
  local build=$1 version=$2
  local dist=$WINDOWS_ROOT/dist
  local name=velkoran-$version-win64
  local stage=$dist/$name
  rm -rf "$stage" "$stage.zip"
  windows_stage "$stage" "$build/bin/velkoran.exe" "$build/bin/velkoran-cli.exe" || return 1
  cp -r "$WINDOWS_ROOT/data/ships" "$WINDOWS_ROOT/data/pics" "$stage/" || return 1
  windows_qt_translations "$stage/translations" || return 1
  windows_readme "$version" >"$stage/README.txt" || return 1
  (cd "$dist" && zip -qr9 "$name.zip" "$name") || return 1
  windows_log "package: $stage.zip ($(du -h "$stage.zip" | cut -f1))"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  windows_main "$@"
fi
