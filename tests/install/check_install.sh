#!/usr/bin/env bash
# Installs a built tree with `cmake --install` into a temporary DESTDIR under
# the prefix /usr and checks the result: exactly the expected files, each
# with its permissions and its content, no run path in the programs, a
# desktop entry whose Exec, TryExec and Icon name installed files, valid
# desktop entry and AppStream metadata, manual pages and changelog packed as
# Debian wants them, and the version of the build in every file that names
# one.
#
# Usage: check_install.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail

BUILD_DIR=$1
SOURCE_DIR=$2
VERSION=$3
APP_ID=org.velkoran.Velkoran

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DEST=$(mktemp -d)
trap 'rm -rf "$DEST"' EXIT
if ! DESTDIR=$DEST cmake --install "$BUILD_DIR" --prefix /usr >"$DEST.log" 2>&1; then
  cat "$DEST.log" >&2
  rm -f "$DEST.log"
  echo "FAIL: cmake --install" >&2
  exit 1
fi
rm -f "$DEST.log"
ROOT=$DEST/usr

# --- The files and their permissions ----------------------------------------

declare -A expected # path under /usr -> mode
expected[bin/velkoran]=755
expected[bin/velkoran-cli]=755
for file in "$SOURCE_DIR"/data/ships/* "$SOURCE_DIR"/data/pics/*; do
  expected[share/velkoran/${file#"$SOURCE_DIR"/data/}]=644
done
expected[share/applications/$APP_ID.desktop]=644
expected[share/metainfo/$APP_ID.metainfo.xml]=644
expected[share/icons/hicolor/scalable/apps/$APP_ID.svg]=644
for size in 48 64 128 256; do
  expected[share/icons/hicolor/${size}x${size}/apps/$APP_ID.png]=644
done
expected[share/man/man6/velkoran.6.gz]=644
expected[share/man/man6/velkoran-cli.6.gz]=644
expected[share/bash-completion/completions/velkoran-cli]=644
expected[share/zsh/vendor-completions/_velkoran-cli]=644
expected[share/doc/velkoran/copyright]=644
expected[share/doc/velkoran/changelog.gz]=644

if [ "$(find "$DEST" -mindepth 1 -maxdepth 1)" != "$ROOT" ]; then
  fail "something was installed outside the prefix: $(find "$DEST" -mindepth 1 -maxdepth 1 | tr '\n' ' ')"
fi
for path in "${!expected[@]}"; do
  if [ ! -f "$ROOT/$path" ] || [ -L "$ROOT/$path" ]; then
    fail "missing: /usr/$path"
  elif [ "$(stat -c %a "$ROOT/$path")" != "${expected[$path]}" ]; then
    fail "/usr/$path has mode $(stat -c %a "$ROOT/$path"), not ${expected[$path]}"
  fi
done
while IFS= read -r -d '' item; do
  path=${item#"$ROOT"/}
  if [ -d "$item" ] && [ ! -L "$item" ]; then
    [ "$(stat -c %a "$item")" = 755 ] || fail "folder /usr/$path has mode $(stat -c %a "$item"), not 755"
  elif [ -z "${expected[$path]+set}" ]; then
    fail "not expected: /usr/$path"
  fi
done < <(find "$ROOT" -mindepth 1 -print0)

# --- Contents ----------------------------------------------------------------

same() { # installed path, source file
  [ -f "$ROOT/$1" ] && ! cmp -s "$ROOT/$1" "$2" && fail "/usr/$1 differs from ${2#"$SOURCE_DIR"/}"
  return 0
}
for file in "$SOURCE_DIR"/data/ships/* "$SOURCE_DIR"/data/pics/*; do
  same "share/velkoran/${file#"$SOURCE_DIR"/data/}" "$file"
done
same "share/applications/$APP_ID.desktop" "$SOURCE_DIR/data/desktop/$APP_ID.desktop"
same "share/metainfo/$APP_ID.metainfo.xml" "$SOURCE_DIR/data/desktop/$APP_ID.metainfo.xml"
same "share/icons/hicolor/scalable/apps/$APP_ID.svg" "$SOURCE_DIR/data/icons/$APP_ID.svg"
for size in 48 64 128 256; do
  same "share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" "$SOURCE_DIR/data/icons/$APP_ID-$size.png"
done
same share/bash-completion/completions/velkoran-cli "$SOURCE_DIR/data/completion/velkoran-cli"
same share/zsh/vendor-completions/_velkoran-cli "$SOURCE_DIR/data/completion/_velkoran-cli"
same share/doc/velkoran/copyright "$SOURCE_DIR/data/debian/copyright"

# The programs link only system libraries and carry no run path.
for program in velkoran velkoran-cli; do
  if [ -f "$ROOT/bin/$program" ]; then
    dynamic=$(readelf -d "$ROOT/bin/$program" 2>&1) || fail "readelf cannot read /usr/bin/$program"
    if grep -Eq 'RPATH|RUNPATH' <<<"$dynamic"; then
      fail "/usr/bin/$program has a run path: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"
    fi
  fi
done

# gzip -9n: no file name, no time stamp, the best compression; the content
# is the source's.
gzip_header_ok() { # installed .gz, source
  local file=$ROOT/$1 header
  [ -f "$file" ] || return 0
  header=$(od -An -tu1 -N10 "$file" | tr -s ' ')
  read -r -a bytes <<<"$header"
  [ "${bytes[0]} ${bytes[1]} ${bytes[2]}" = "31 139 8" ] || fail "/usr/$1 is not gzip (deflate)"
  ((bytes[3] & 8)) && fail "/usr/$1 stores a file name"
  [ "${bytes[4]}${bytes[5]}${bytes[6]}${bytes[7]}" = 0000 ] || fail "/usr/$1 stores a time stamp"
  [ "${bytes[8]}" = 2 ] || fail "/usr/$1 is not packed with the best compression"
  if [ -n "${2:-}" ] && ! gzip -dc "$file" | cmp -s - "$2"; then
    fail "/usr/$1 does not unpack to ${2#"$SOURCE_DIR"/}"
  fi
  return 0
}
gzip_header_ok share/man/man6/velkoran.6.gz "$SOURCE_DIR/data/man/velkoran.6"
gzip_header_ok share/man/man6/velkoran-cli.6.gz "$SOURCE_DIR/data/man/velkoran-cli.6"
gzip_header_ok share/doc/velkoran/changelog.gz

# --- The version of this build -------------------------------------------------

for page in velkoran velkoran-cli; do
  th=$(gzip -dc "$ROOT/share/man/man6/$page.6.gz" 2>/dev/null | grep -m1 '^\.TH')
  [[ $th == *"\"Velkoran $VERSION\""* ]] || fail "$page.6's .TH line does not name Velkoran $VERSION: $th"
  # Programs in /usr/games have their pages in section 6.
  [[ $th == ".TH "*" 6 "* ]] || fail "$page.6's .TH line does not give section 6: $th"
done
changelog_top=$(gzip -dc "$ROOT/share/doc/velkoran/changelog.gz" 2>/dev/null | head -n 1)
[[ $changelog_top == "velkoran ($VERSION) "* ]] || fail "the changelog's newest entry is not $VERSION: $changelog_top"
release=$(grep -m1 -o '<release version="[^"]*"' "$ROOT/share/metainfo/$APP_ID.metainfo.xml" | cut -d'"' -f2)
[ "$release" = "$VERSION" ] || fail "the AppStream metadata's newest release is \"$release\", not $VERSION"

# --- Desktop entry and AppStream metadata ------------------------------------

desktop=$ROOT/share/applications/$APP_ID.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
try_exec=$(sed -n 's/^TryExec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
if [ -z "$exec_name" ] || [ ! -x "$ROOT/bin/$exec_name" ]; then
  fail "the desktop entry's Exec \"$exec_name\" is no installed program"
fi
if [ -z "$try_exec" ] || [ ! -x "$ROOT/bin/$try_exec" ]; then
  fail "the desktop entry's TryExec \"$try_exec\" is no installed program"
fi
[ -f "$ROOT/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "the desktop entry's Icon \"$icon\" has no scalable icon"
for size in 48 64 128 256; do
  [ -f "$ROOT/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] ||
    fail "the desktop entry's Icon \"$icon\" has no ${size}x${size} icon"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate"

metainfo=$ROOT/share/metainfo/$APP_ID.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$DEST/appstream.log" 2>&1 ||
  { cat "$DEST/appstream.log" >&2; fail "appstreamcli validate"; }
rm -f "$DEST/appstream.log"
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the AppStream id is not $APP_ID"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$ROOT/share/applications/$launchable" ] || fail "the AppStream launchable \"$launchable\" is not installed"
while IFS= read -r binary; do
  [ -x "$ROOT/bin/$binary" ] || fail "the AppStream metadata provides \"$binary\", which is not installed"
done < <(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")

# --- Shell completions ---------------------------------------------------------

completion=$ROOT/share/bash-completion/completions/velkoran-cli
if ! bash --norc --noprofile -c 'source "$1" && complete -p velkoran-cli' _ "$completion" >/dev/null 2>&1; then
  fail "the bash completion does not register itself for velkoran-cli"
fi
# zsh's compinit finds the completion in its folder and binds it to the tool.
zsh_folder=$ROOT/share/zsh/vendor-completions
if ! zsh -fc 'fpath=("$1" $fpath); autoload -Uz compinit; compinit -u -D; [[ $_comps[velkoran-cli] == _velkoran-cli ]]' \
  _ "$zsh_folder" >/dev/null 2>&1; then
  fail "the zsh completion in $zsh_folder is not bound to velkoran-cli"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures install check(s) failed" >&2
  exit 1
fi
echo "Install tree: ${#expected[@]} files in place"
