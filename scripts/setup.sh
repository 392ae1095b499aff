#!/usr/bin/env bash
# Installs the Debian 12 packages that Velkoran needs for one purpose, and
# only those that are missing. Uses sudo when not run as root.
#
#   scripts/setup.sh run       building and running the two programs
#   scripts/setup.sh test      the above, and the tests, benchmarks,
#                              sanitizer and fuzzer builds (the default)
#   scripts/setup.sh package   the above run group, and building and checking
#                              the Debian package
set -euo pipefail

# Building and running: the compiler and build tools, Qt and libjpeg, Qt's
# platform plugins (xcb for a desktop, offscreen for tests and the
# command-line tool) and the Tahoma the windows are designed for, with a
# fallback font (DejaVu, which the tests that draw text also embed as their
# own font).
RUN=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg62-turbo-dev
  # reading the game's packages (ZIP archives) for its own ship pictures
  libzip-dev
  qt6-qpa-plugins fonts-wine fonts-dejavu-core
  # the translations: lupdate and lrelease, their CMake functions, and Qt's
  # own translations of its boxes and dialogs
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)
TEST=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # sanitizer and fuzzer builds
  clang-14 libclang-rt-14-dev
  # screenshots of the real window
  xvfb xauth
  # the install test validates the desktop entry and the AppStream metadata
  desktop-file-utils appstream
  # the game's public package for the tests of its pictures is fetched with
  # apt-get and unpacked with dpkg-deb (scripts/game-content.sh); strace
  # shows that a later start opens no archive (scripts/game-content-check.sh)
  apt dpkg strace
  # the completion tests run velkoran-cli's completions in the shells
  # themselves
  zsh
)
PACKAGE=(
  # dpkg-shlibdeps and dpkg-buildflags, and the file utility that CPack
  # uses to find the programs
  dpkg-dev file
  # the checks of the package; strace shows which catalogue the window opens
  lintian desktop-file-utils appstream strace
)

case "${1:-test}" in
  run) PACKAGES=("${RUN[@]}") ;;
  test) PACKAGES=("${RUN[@]}" "${TEST[@]}") ;;
  package) PACKAGES=("${RUN[@]}" "${PACKAGE[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [run|test|package]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
