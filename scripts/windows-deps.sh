#!/usr/bin/env bash
# Builds the Windows (x86_64-w64-mingw32) libraries that the Windows build of
# Velkoran needs, from Debian's sources, with the MinGW-w64 toolchain in
# cmake/mingw-w64-x86_64.cmake:
#
#   Qt 6 base (Core, Gui, Widgets, Test; the same version as the Linux Qt,
#   whose moc/uic/rcc serve as host tools), libjpeg-turbo (static),
#   GoogleTest (static), and libzip with the zlib it needs (both static; the
#   game's packages are ZIP archives).
#
# Everything goes into a cache folder outside the clone, so that later runs
# reuse it:
#
#   ${VELKORAN_WINDOWS_CACHE:-$HOME/.cache/velkoran-windows}/
#     src/                        sources fetched with apt-get source
#     build/<name>-<version>/     build trees (Qt's is removed once installed)
#     qt-<version>/               install prefixes; each one counts as
#     libjpeg-turbo-<version>/    complete only when it holds the marker file
#     googletest-<version>/       .velkoran-complete, written last
#     zlib-<version>/
#     libzip-<version>/
#
# A prefix without a matching marker (an interrupted or differently configured
# build) is removed and built again.
#
# Usage: scripts/windows-deps.sh [qt] [jpeg] [gtest] [zip]   (default: all four)
# When sourced, it only defines the variables and functions; call
# windows_deps_main to build.
#
# Installs the Debian packages it needs (apt-get, only those missing) and adds
# a deb-src entry for the machine's Debian archive when there is none. Runs as
# root or through sudo. VELKORAN_JOBS sets the build parallelism (default: the
# number of cores); builds run at low priority (nice 15).

WINDOWS_DEPS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VELKORAN_WINDOWS_CACHE=${VELKORAN_WINDOWS_CACHE:-$HOME/.cache/velkoran-windows}
VELKORAN_TOOLCHAIN_FILE=$WINDOWS_DEPS_ROOT/cmake/mingw-w64-x86_64.cmake
VELKORAN_JOBS=${VELKORAN_JOBS:-$(nproc)}
# The host Qt whose tools (moc, uic, rcc, syncqt ...) the Windows Qt and the
# Windows build of Velkoran run.
VELKORAN_QT_HOST_PATH=${VELKORAN_QT_HOST_PATH:-/usr}
VELKORAN_QT_HOST_CMAKE_DIR=${VELKORAN_QT_HOST_CMAKE_DIR:-/usr/lib/x86_64-linux-gnu/cmake}
# The MinGW runtime DLLs come from here.
VELKORAN_MINGW_GCC_DIR=${VELKORAN_MINGW_GCC_DIR:-}

WINDOWS_DEPS_PACKAGES=(
  # cross compilers and the Linux build tools
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build
  # host tools for the Windows Qt: the Linux Qt of the same version
  qt6-base-dev qt6-base-dev-tools
  # fetching and unpacking Debian source packages
  dpkg-dev xz-utils ca-certificates
  # running the Windows programs: Wine on an X server without a screen
  wine64 xvfb xauth
  # the release archive
  zip
  # GoogleTest's sources (/usr/src/googletest)
  googletest
  # the tests' own font, embedded into the test programs that draw text
  fonts-dejavu-core
)

windows_deps_log() { printf '[windows-deps] %s\n' "$*" >&2; }

windows_deps_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

windows_deps_install_packages() {
  local missing=() p
  for p in "${WINDOWS_DEPS_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  windows_deps_log "installing: ${missing[*]}"
  windows_deps_sudo apt-get update -qq
  windows_deps_sudo env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# True when apt has a deb-src entry in any of its source files.
windows_deps_have_deb_src() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$f" && return 0
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -Eiq '^Types:.*deb-src' "$f" && return 0
  done
  return 1
}

# Adds source entries for the same archives as the machine's binary entries,
# in a file of its own, unless some deb-src entry is there already.
windows_deps_add_deb_src() {
  windows_deps_have_deb_src && return 0
  local tmp f
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Deb822 stanzas: the binary ones, with their type set to source.
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    windows_deps_log "adding deb-src entries: /etc/apt/sources.list.d/velkoran-deb-src.sources"
    windows_deps_sudo install -m 644 "$tmp" /etc/apt/sources.list.d/velkoran-deb-src.sources
  else
    : >"$tmp"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$tmp"
    done
    if [ ! -s "$tmp" ]; then
      rm -f "$tmp"
      windows_deps_log "no Debian archive found in /etc/apt to take sources from"
      return 1
    fi
    windows_deps_log "adding deb-src entries: /etc/apt/sources.list.d/velkoran-deb-src.list"
    windows_deps_sudo install -m 644 "$tmp" /etc/apt/sources.list.d/velkoran-deb-src.list
  fi
  rm -f "$tmp"
  windows_deps_sudo apt-get update -qq
}

# The Debian version (epoch and revision included) of an installed package.
windows_deps_installed_version() {
  dpkg-query -W -f='${Version}' "$1"
}

# "1:2.1.5-2" -> "2.1.5", "6.4.2+dfsg-10" -> "6.4.2"
windows_deps_upstream_version() {
  local v=${1#*:}
  v=${v%-*}
  v=${v%%+*}
  v=${v%%~*}
  printf '%s' "$v"
}

# The newest version of a source package that apt knows.
windows_deps_source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

# windows_deps_fetch_source <source package> <debian version>
# Prints the folder of the unpacked source, fetching it first when needed.
windows_deps_fetch_source() {
  local pkg=$1 debver=$2 dir
  local srcroot=$VELKORAN_WINDOWS_CACHE/src
  local upstream=${debver#*:}
  upstream=${upstream%-*}
  dir=$srcroot/$pkg-$upstream
  if [ ! -f "$dir/.velkoran-unpacked" ]; then
    windows_deps_add_deb_src || return 1
    if [ -z "$(apt-cache showsrc "$pkg" 2>/dev/null)" ]; then
      windows_deps_sudo apt-get update -qq
    fi
    mkdir -p "$srcroot"
    rm -rf "$dir"
    windows_deps_log "fetching the source of $pkg $debver"
    (cd "$srcroot" && apt-get source -q "$pkg=$debver" >&2) || return 1
    [ -d "$dir" ] || { windows_deps_log "apt-get source did not unpack $dir"; return 1; }
    touch "$dir/.velkoran-unpacked"
  fi
  printf '%s' "$dir"
}

# windows_deps_is_complete <prefix> <stamp>
windows_deps_is_complete() {
  [ -f "$1/.velkoran-complete" ] && [ "$(cat "$1/.velkoran-complete")" = "$2" ]
}

windows_deps_mark_complete() {
  printf '%s\n' "$2" >"$1/.velkoran-complete"
}

windows_deps_elapsed() {
  local s=$1
  printf '%dm%02ds' $((s / 60)) $((s % 60))
}

# The options every CMake configure of this script uses.
windows_deps_cmake_common=()
windows_deps_set_cmake_common() {
  windows_deps_cmake_common=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$VELKORAN_TOOLCHAIN_FILE"
    -DCMAKE_BUILD_TYPE=Release
  )
}

windows_deps_build() {
  nice -n 15 cmake --build "$1" --parallel "$VELKORAN_JOBS"
}

# ---------------------------------------------------------------------------
# Qt

VELKORAN_WINDOWS_QT_FEATURES=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
  # Debian's source has no wintab.h.
  -DFEATURE_tabletevent=OFF
  # Velkoran reads JPEG with its own libjpeg code, not with Qt's plugin.
  -DFEATURE_jpeg=OFF
  # The bundled copies, never a library that happens to be in the sysroot.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  # OpenGL stays on (dynamic OpenGL): the Windows platform plugin of Qt 6.4
  # does not build without it.
)

# The source version of qt6-base to build: the one of the installed Linux Qt,
# or, when the archive no longer has that one, the newest of the same Qt
# version (the host tools must be of the same Qt version).
windows_deps_qt_source_version() {
  local debver=$1 v
  windows_deps_add_deb_src || return 1
  if [ -z "$(apt-cache showsrc qt6-base 2>/dev/null)" ]; then
    windows_deps_sudo apt-get update -qq || return 1
  fi
  local versions
  versions=$(apt-cache showsrc qt6-base 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V -r)
  if printf '%s\n' "$versions" | grep -qxF "$debver"; then
    printf '%s' "$debver"
    return 0
  fi
  for v in $versions; do
    if [ "$(windows_deps_upstream_version "$v")" = "$(windows_deps_upstream_version "$debver")" ]; then
      windows_deps_log "the source of qt6-base $debver is gone; building $v"
      printf '%s' "$v"
      return 0
    fi
  done
  windows_deps_log "apt knows no source of qt6-base $(windows_deps_upstream_version "$debver")"
  return 1
}

windows_deps_qt() {
  local debver srcver version prefix stamp src build t0 t1 t2
  debver=$(windows_deps_installed_version qt6-base-dev)
  version=$(windows_deps_upstream_version "$debver")
  prefix=$VELKORAN_WINDOWS_CACHE/qt-$version
  stamp="qt6-base $debver ${VELKORAN_WINDOWS_QT_FEATURES[*]}"
  VELKORAN_WINDOWS_QT=$prefix
  if windows_deps_is_complete "$prefix" "$stamp"; then
    windows_deps_log "Qt $version: cached in $prefix"
    return 0
  fi
  t0=$SECONDS
  srcver=$(windows_deps_qt_source_version "$debver") || return 1
  src=$(windows_deps_fetch_source qt6-base "$srcver") || return 1
  windows_deps_log "Qt $version: source ready in $(windows_deps_elapsed $((SECONDS - t0)))"
  build=$VELKORAN_WINDOWS_CACHE/build/qt-$version
  rm -rf "$prefix" "$build"
  windows_deps_log "Qt $version: configuring in $build"
  windows_deps_set_cmake_common
  t1=$SECONDS
  nice -n 15 cmake -S "$src" -B "$build" "${windows_deps_cmake_common[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH="$VELKORAN_QT_HOST_PATH" \
    -DQT_HOST_PATH_CMAKE_DIR="$VELKORAN_QT_HOST_CMAKE_DIR" \
    "${VELKORAN_WINDOWS_QT_FEATURES[@]}" >"$build.configure.log" 2>&1 || {
      tail -n 60 "$build.configure.log" >&2
      windows_deps_log "Qt configure failed; log: $build.configure.log"
      return 1
    }
  t2=$SECONDS
  windows_deps_log "Qt $version: configured in $(windows_deps_elapsed $((t2 - t1))); building (log: $build.build.log)"
  windows_deps_build "$build" >"$build.build.log" 2>&1 || {
    tail -n 60 "$build.build.log" >&2
    windows_deps_log "Qt build failed; log: $build.build.log"
    return 1
  }
  t1=$SECONDS
  windows_deps_log "Qt $version: built in $(windows_deps_elapsed $((t1 - t2)))"
  cmake --install "$build" >"$build.install.log" 2>&1 || { tail -n 40 "$build.install.log" >&2; return 1; }
  windows_deps_log "Qt $version: installed in $(windows_deps_elapsed $((SECONDS - t1)))"
  windows_deps_verify_qt "$prefix" || return 1
  windows_deps_mark_complete "$prefix" "$stamp"
  # The install is checked; nothing reuses its build tree.
  rm -rf "$build"
  windows_deps_log "Qt $version: done in $(windows_deps_elapsed $((SECONDS - t0)))"
}

# True when the cache holds a complete Windows Qt for the installed Linux Qt:
# the part of the dependencies that takes long to build. Builds nothing.
windows_deps_qt_cached() {
  local debver version
  debver=$(windows_deps_installed_version qt6-base-dev 2>/dev/null) || return 1
  [ -n "$debver" ] || return 1
  version=$(windows_deps_upstream_version "$debver")
  windows_deps_is_complete "$VELKORAN_WINDOWS_CACHE/qt-$version" \
    "qt6-base $debver ${VELKORAN_WINDOWS_QT_FEATURES[*]}"
}

# Fails unless the installed Qt holds the pieces the Windows build ships.
windows_deps_verify_qt() {
  local prefix=$1 f ok=0
  for f in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll \
           plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
           plugins/imageformats/qico.dll \
           lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake lib/cmake/Qt6Test/Qt6TestConfig.cmake; do
    if [ ! -f "$prefix/$f" ]; then
      windows_deps_log "Qt install is missing $f"
      ok=1
    fi
  done
  return $ok
}

# ---------------------------------------------------------------------------
# libjpeg-turbo (static)

windows_deps_jpeg() {
  local debver version prefix stamp src build t0
  windows_deps_add_deb_src || return 1
  debver=$(windows_deps_source_version libjpeg-turbo)
  if [ -z "$debver" ]; then
    windows_deps_sudo apt-get update -qq
    debver=$(windows_deps_source_version libjpeg-turbo)
  fi
  [ -n "$debver" ] || { windows_deps_log "apt knows no source of libjpeg-turbo"; return 1; }
  version=$(windows_deps_upstream_version "$debver")
  prefix=$VELKORAN_WINDOWS_CACHE/libjpeg-turbo-$version
  stamp="libjpeg-turbo $debver static"
  VELKORAN_WINDOWS_JPEG=$prefix
  if windows_deps_is_complete "$prefix" "$stamp"; then
    windows_deps_log "libjpeg-turbo $version: cached in $prefix"
    return 0
  fi
  t0=$SECONDS
  src=$(windows_deps_fetch_source libjpeg-turbo "$debver") || return 1
  build=$VELKORAN_WINDOWS_CACHE/build/libjpeg-turbo-$version
  rm -rf "$prefix" "$build"
  windows_deps_set_cmake_common
  # No SIMD: its assembly needs nasm, and the pictures Velkoran reads are small.
  nice -n 15 cmake -S "$src" -B "$build" "${windows_deps_cmake_common[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=OFF -DWITH_JPEG8=OFF -DWITH_JAVA=OFF >"$build.configure.log" 2>&1 || {
      tail -n 40 "$build.configure.log" >&2
      return 1
    }
  windows_deps_build "$build" >"$build.build.log" 2>&1 || { tail -n 40 "$build.build.log" >&2; return 1; }
  cmake --install "$build" >/dev/null || return 1
  [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ] || {
    windows_deps_log "libjpeg-turbo install is incomplete"; return 1; }
  windows_deps_mark_complete "$prefix" "$stamp"
  rm -rf "$build"
  windows_deps_log "libjpeg-turbo $version: built and installed in $(windows_deps_elapsed $((SECONDS - t0)))"
}

# ---------------------------------------------------------------------------
# GoogleTest (static), from the sources Debian's googletest package installs

windows_deps_gtest() {
  local debver version prefix stamp src=/usr/src/googletest build t0
  debver=$(windows_deps_installed_version googletest)
  version=$(windows_deps_upstream_version "$debver")
  prefix=$VELKORAN_WINDOWS_CACHE/googletest-$version
  stamp="googletest $debver static"
  VELKORAN_WINDOWS_GTEST=$prefix
  if windows_deps_is_complete "$prefix" "$stamp"; then
    windows_deps_log "GoogleTest $version: cached in $prefix"
    return 0
  fi
  t0=$SECONDS
  build=$VELKORAN_WINDOWS_CACHE/build/googletest-$version
  rm -rf "$prefix" "$build"
  windows_deps_set_cmake_common
  nice -n 15 cmake -S "$src" -B "$build" "${windows_deps_cmake_common[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=ON >"$build.configure.log" 2>&1 || {
      tail -n 40 "$build.configure.log" >&2
      return 1
    }
  windows_deps_build "$build" >"$build.build.log" 2>&1 || { tail -n 40 "$build.build.log" >&2; return 1; }
  cmake --install "$build" >/dev/null || return 1
  [ -f "$prefix/lib/libgtest.a" ] && [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ] || {
    windows_deps_log "GoogleTest install is incomplete"; return 1; }
  windows_deps_mark_complete "$prefix" "$stamp"
  rm -rf "$build"
  windows_deps_log "GoogleTest $version: built and installed in $(windows_deps_elapsed $((SECONDS - t0)))"
}

# ---------------------------------------------------------------------------
# zlib and libzip (static), for reading the game's packages

# The source versions of a package that apt knows, newest first.
windows_deps_source_versions() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V -r -u
}

# windows_deps_fetch_newest_source <source package>
# Fetches the newest source of the package that the archives still serve
# (a security update's source may be gone from the archive that listed it)
# and prints "<debian version> <folder>".
windows_deps_fetch_newest_source() {
  local pkg=$1 v dir
  windows_deps_add_deb_src || return 1
  if [ -z "$(windows_deps_source_versions "$pkg")" ]; then
    windows_deps_sudo apt-get update -qq
  fi
  for v in $(windows_deps_source_versions "$pkg"); do
    if dir=$(windows_deps_fetch_source "$pkg" "$v"); then
      printf '%s %s' "$v" "$dir"
      return 0
    fi
    windows_deps_log "the source of $pkg $v cannot be fetched; trying an older one"
  done
  windows_deps_log "no source of $pkg could be fetched"
  return 1
}

# zlib: its library sources compiled and archived as upstream's MinGW
# makefile does (Debian's source leaves that makefile out), static alone.
VELKORAN_WINDOWS_ZLIB_SOURCES=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast
                               inflate inftrees trees uncompr zutil)

windows_deps_zlib() {
  local debver version prefix stamp src t0 fetched objects name
  fetched=$(windows_deps_fetch_newest_source zlib) || return 1
  debver=${fetched%% *}
  src=${fetched#* }
  version=$(windows_deps_upstream_version "$debver")
  prefix=$VELKORAN_WINDOWS_CACHE/zlib-$version
  stamp="zlib $debver static"
  VELKORAN_WINDOWS_ZLIB=$prefix
  if windows_deps_is_complete "$prefix" "$stamp"; then
    windows_deps_log "zlib $version: cached in $prefix"
    return 0
  fi
  t0=$SECONDS
  rm -rf "$prefix"
  objects=$VELKORAN_WINDOWS_CACHE/build/zlib-$version
  rm -rf "$objects"
  mkdir -p "$objects" || return 1
  for name in "${VELKORAN_WINDOWS_ZLIB_SOURCES[@]}"; do
    nice -n 15 x86_64-w64-mingw32-gcc-posix -O2 -Wall -c "$src/$name.c" -o "$objects/$name.o" || return 1
  done
  mkdir -p "$prefix/lib" "$prefix/include" || return 1
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libz.a" "$objects"/*.o || return 1
  rm -rf "$objects"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/" || return 1
  windows_deps_mark_complete "$prefix" "$stamp"
  windows_deps_log "zlib $version: built and installed in $(windows_deps_elapsed $((SECONDS - t0)))"
}

VELKORAN_WINDOWS_LIBZIP_OPTIONS=(
  -DBUILD_SHARED_LIBS=OFF
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  # The game's packages are stored or deflated, never encrypted.
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF
  -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF
)

windows_deps_libzip() {
  local debver version prefix stamp src build t0 fetched
  windows_deps_zlib || return 1
  fetched=$(windows_deps_fetch_newest_source libzip) || return 1
  debver=${fetched%% *}
  src=${fetched#* }
  version=$(windows_deps_upstream_version "$debver")
  prefix=$VELKORAN_WINDOWS_CACHE/libzip-$version
  stamp="libzip $debver static ${VELKORAN_WINDOWS_LIBZIP_OPTIONS[*]} zlib $(cat "$VELKORAN_WINDOWS_ZLIB/.velkoran-complete")"
  VELKORAN_WINDOWS_LIBZIP=$prefix
  if windows_deps_is_complete "$prefix" "$stamp"; then
    windows_deps_log "libzip $version: cached in $prefix"
    return 0
  fi
  t0=$SECONDS
  build=$VELKORAN_WINDOWS_CACHE/build/libzip-$version
  rm -rf "$prefix" "$build"
  windows_deps_set_cmake_common
  nice -n 15 cmake -S "$src" -B "$build" "${windows_deps_cmake_common[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$VELKORAN_WINDOWS_ZLIB" \
    "${VELKORAN_WINDOWS_LIBZIP_OPTIONS[@]}" >"$build.configure.log" 2>&1 || {
      tail -n 40 "$build.configure.log" >&2
      return 1
    }
  windows_deps_build "$build" >"$build.build.log" 2>&1 || { tail -n 40 "$build.build.log" >&2; return 1; }
  cmake --install "$build" >/dev/null || return 1
  [ -f "$prefix/lib/libzip.a" ] && [ -f "$prefix/include/zip.h" ] &&
    [ -f "$prefix/lib/cmake/libzip/libzip-config.cmake" ] || {
    windows_deps_log "libzip install is incomplete"; return 1; }
  windows_deps_mark_complete "$prefix" "$stamp"
  rm -rf "$build"
  windows_deps_log "libzip $version: built and installed in $(windows_deps_elapsed $((SECONDS - t0)))"
}

# ---------------------------------------------------------------------------

# The folder of the MinGW runtime DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll)
# of the posix compiler.
windows_deps_mingw_gcc_dir() {
  if [ -n "$VELKORAN_MINGW_GCC_DIR" ]; then
    printf '%s' "$VELKORAN_MINGW_GCC_DIR"
    return
  fi
  dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)"
}

# libwinpthread-1.dll, from the MinGW sysroot.
windows_deps_winpthread_dll() {
  local f
  for f in /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll \
           "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)"; do
    [ -f "$f" ] && { printf '%s' "$f"; return 0; }
  done
  return 1
}

# windows_deps_main [qt] [jpeg] [gtest] [zip]
windows_deps_main() {
  local parts=("$@") part t0=$SECONDS
  [ ${#parts[@]} -eq 0 ] && parts=(jpeg gtest zip qt)
  windows_deps_install_packages
  mkdir -p "$VELKORAN_WINDOWS_CACHE/build"
  for part in "${parts[@]}"; do
    case $part in
      qt|jpeg|gtest|zip) ;;
      *) windows_deps_log "unknown part: $part (qt, jpeg, gtest, zip)"; return 2 ;;
    esac
  done
  for part in "${parts[@]}"; do
    # Each part returns non-zero on failure by itself, so that it stops even
    # where errexit does not hold.
    case $part in
      qt) windows_deps_qt || return 1 ;;
      jpeg) windows_deps_jpeg || return 1 ;;
      gtest) windows_deps_gtest || return 1 ;;
      zip) windows_deps_libzip || return 1 ;;
    esac
  done
  rmdir "$VELKORAN_WINDOWS_CACHE/build" 2>/dev/null || true
  windows_deps_log "Windows dependencies ready in $(windows_deps_elapsed $((SECONDS - t0))) (cache: $VELKORAN_WINDOWS_CACHE)"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  windows_deps_main "$@"
fi
