#!/usr/bin/env bash
# Fetches the game's public content for the tests and benchmarks that read a
# real game package: Debian's package uqm-content (non-free) holds
# packages/uqm-0.8.0-content.uqm. It is downloaded with apt-get through an
# apt configuration of this script's own, which adds Debian's non-free
# component, so the machine's apt sources stay as they are. The package is
# verified by apt against Debian's signed index, and only its .uqm file is
# kept, in a cache folder outside the clone:
#
#   ${VELKORAN_GAME_CONTENT_CACHE:-$HOME/.cache/velkoran-game-content}/
#     uqm-0.8.0-content.uqm     the game's package
#     unavailable               why it could not be fetched (the tests that
#                               skip say this), removed once it is there
#
# The game's content is never copied into the project or its packages. The
# script never fails its caller: when the download is impossible (no
# network, the archive has dropped the package) it says so, and the tests
# that need the package are skipped with that reason.
#
# Usage: scripts/game-content.sh
set -uo pipefail

CACHE=${VELKORAN_GAME_CONTENT_CACHE:-$HOME/.cache/velkoran-game-content}
PACKAGE_FILE=uqm-0.8.0-content.uqm
VERSION=0.8.0+deb-1
SUITE=${VELKORAN_GAME_CONTENT_SUITE:-bookworm}
MIRROR=${VELKORAN_GAME_CONTENT_MIRROR:-http://deb.debian.org/debian}

log() { printf '[game-content] %s\n' "$*" >&2; }

unavailable() {
  mkdir -p "$CACHE"
  printf '%s\n' "$*" >"$CACHE/unavailable"
  log "not fetched: $*"
  exit 0
}

if [ -s "$CACHE/$PACKAGE_FILE" ]; then
  rm -f "$CACHE/unavailable"
  exit 0
fi
mkdir -p "$CACHE" || unavailable "cannot make the folder $CACHE"
command -v apt-get >/dev/null || unavailable "apt-get is not on this machine"
command -v dpkg-deb >/dev/null || unavailable "dpkg-deb is not on this machine"

APT=$CACHE/apt
mkdir -p "$APT/lists/partial" "$APT/archives/partial" "$APT/cache" "$APT/etc"
printf 'deb %s %s non-free\n' "$MIRROR" "$SUITE" >"$APT/etc/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$APT/etc/sources.list"
  -o "Dir::Etc::SourceParts=$APT/etc/none"
  -o "Dir::State::Lists=$APT/lists"
  -o "Dir::Cache=$APT/cache"
  -o "Dir::Cache::Archives=$APT/archives"
  -o "Debug::NoLocking=1"
)
# apt's download user cannot write into a cache folder under root's home.
[ "$(id -u)" -eq 0 ] && apt_options+=(-o "APT::Sandbox::User=root")

log "fetching Debian's uqm-content $VERSION (non-free) into $CACHE"
apt-get "${apt_options[@]}" -qq update >"$APT/update.log" 2>&1 ||
  unavailable "apt-get update of $MIRROR $SUITE non-free failed (see $APT/update.log)"
work=$(mktemp -d "$CACHE/fetch.XXXXXX") || unavailable "cannot make a folder in $CACHE"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get "${apt_options[@]}" -qq download "uqm-content=$VERSION") >"$APT/download.log" 2>&1 ||
  unavailable "apt-get download uqm-content=$VERSION failed (see $APT/download.log)"
deb=$(find "$work" -maxdepth 1 -name 'uqm-content_*.deb' -print -quit)
[ -n "$deb" ] || unavailable "apt-get download left no uqm-content package"
dpkg-deb --fsys-tarfile "$deb" |
  tar -xO "./usr/share/games/uqm/content/packages/$PACKAGE_FILE" >"$work/$PACKAGE_FILE" ||
  unavailable "the package holds no $PACKAGE_FILE"
[ -s "$work/$PACKAGE_FILE" ] || unavailable "the package holds no $PACKAGE_FILE"
mv "$work/$PACKAGE_FILE" "$CACHE/$PACKAGE_FILE"
rm -f "$CACHE/unavailable"
log "ready: $CACHE/$PACKAGE_FILE"
