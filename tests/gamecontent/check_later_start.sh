#!/usr/bin/env bash
# A later start opens no archive: the first read of the game's pictures
# opens the content's package and writes the cache; under strace, a second
# read opens no .uqm file at all and takes every picture from the cache.
# Uses the game's own package when the test command has fetched it, else a
# small package of its own.
#
#   check_later_start.sh PROBE [PACKAGE]
set -euo pipefail
probe=$1
package=${2:-}
[ -n "$package" ] && [ ! -f "$package" ] && package=""
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$probe" make-content "$work/content" $package
first=$("$probe" read "$work/content" "$work/cache")
grep -qx 'from cache: no' <<<"$first" || { echo "the first read came from a cache: $first" >&2; exit 1; }
grep -qx 'archives opened: 1' <<<"$first" || { echo "the first read did not open the package: $first" >&2; exit 1; }

# LeakSanitizer cannot work under ptrace; the runs without strace keep it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
strace -f -qq -e trace=open,openat,openat2,creat -o "$work/trace" "$probe" read "$work/content" "$work/cache" >"$work/second"
if grep -E '\.uqm"' "$work/trace"; then
  echo "the second start opened the package (lines above)" >&2
  exit 1
fi
grep -qx 'from cache: yes' "$work/second" || { echo "the second read did not come from the cache" >&2; cat "$work/second" >&2; exit 1; }
# The package appears in the trace of a first start, so the check above can fail.
rm -rf "$work/cache"
strace -f -qq -e trace=open,openat,openat2,creat -o "$work/trace-first" "$probe" read "$work/content" "$work/cache" >/dev/null
grep -qE '\.uqm"' "$work/trace-first" || { echo "strace shows no package opened even by a first start" >&2; exit 1; }
diff <(grep -v '^from cache' "$work/second") <(grep -v '^from cache' <<<"$first" | sed 's/^archives opened: 1$/archives opened: 0/') ||
  { echo "the cache gave other pictures than the package" >&2; exit 1; }
echo "a later start read $(grep -c 'x[0-9]' "$work/second") pictures from the cache and opened no .uqm"
