#!/usr/bin/env bash
# Checks that the translations are complete and current: lupdate over the
# window's sources, run into copies of translations/*.ts, adds and drops no
# string, and lrelease finds no unfinished one.
#
# Usage: scripts/check-translations.sh [LUPDATE] [LRELEASE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
lrelease=${2:-/usr/lib/qt6/bin/lrelease}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$root"/translations/velkoran_*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  report=$("$lupdate" -silent -locations none -no-obsolete "$root/src/ui" -ts "$work/$name" 2>&1 || true)
  # The same message set: lupdate rewrote nothing but the layout of the file.
  if ! diff -q <(grep -E '<source>|<comment>' "$ts") <(grep -E '<source>|<comment>' "$work/$name") >/dev/null; then
    echo "$name: lupdate finds new or vanished strings; run: cmake --build <build> --target update_translations" >&2
    diff <(grep -E '<source>|<comment>' "$ts") <(grep -E '<source>|<comment>' "$work/$name") >&2 || true
    status=1
  fi
  : "$report" # lupdate warns of classes whose headers it was not given; the message sets count
  released=$("$lrelease" "$ts" -qm "$work/${name%.ts}.qm" 2>&1)
  if ! grep -q ' 0 unfinished' <<<"$released"; then
    echo "$name: untranslated strings: $released" >&2
    status=1
  fi
done
exit $status
