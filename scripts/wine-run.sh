#!/usr/bin/env bash
# Runs a Windows program under Wine (Debian's wine64) and returns its exit
# code, for checking the Windows build on Linux.
#
#   scripts/wine-run.sh [--xvfb] [--dll-dir DIR]... [--timeout SECONDS] [--]
#                       PROGRAM.exe [ARGS...]
#
#   --xvfb         run on an X server without a screen (Xvfb); Qt's Windows
#                  platform plugin needs a display, Qt's offscreen plugin
#                  does not exit under Wine
#   --dll-dir DIR  a folder searched for DLLs besides the program's own
#                  folder (may be given more than once; added to WINEPATH)
#   --timeout S    end the program after S seconds; the exit code is then 124
#
# The program's standard output and error come through to this script's, for
# console and GUI-subsystem programs alike (text written in text mode ends its
# lines with "\r\n"). The exit code is the program's, modulo 256; 53 means
# Wine could not start the program or load one of its DLLs (Wine then says
# nothing while WINEDEBUG=-all).
#
# Qt under Wine, as found with Qt 6.4.2 and Debian's Wine 8.0:
# - Wine does not pass QT_* variables of the Linux environment on to Windows
#   programs (they would name Linux paths); WINEQT_QPA_PLATFORM reaches them
#   as QT_QPA_PLATFORM. This script passes every QT_* variable except the
#   *_PATH ones on that way, so QT_QPA_PLATFORM=offscreen works as on Linux.
# - Qt writes its messages (qWarning, Qt Test's whole log) to the Windows
#   debug log instead of stderr/stdout when the program has no console
#   window, which under Wine is always. QT_FORCE_STDERR_LOGGING=1, set here
#   unless given, sends them to stderr (Qt Test's log to stdout).
# - QApplication on the windows platform without an X display hangs after
#   its event loop is asked to quit; on Xvfb (--xvfb) it exits normally.
#   The offscreen and minimal platforms need no display and exit normally;
#   a QGuiApplication without windows also exits on the windows platform
#   without a display.
#
# Wine prefix: a WINEPREFIX that names an existing prefix is used as it is.
# Otherwise a new one is made in a temporary folder and removed at the end.
# Making a prefix takes a while (about 10 s here), so a script that runs many
# programs sources this file and makes one prefix for the whole run:
#
#   source scripts/wine-run.sh
#   wine_run_begin            # makes the prefix (and exports WINEPREFIX)
#   wine_run_xvfb_begin       # optional: one Xvfb for the run (exports DISPLAY)
#   wine_run [--xvfb] [--dll-dir DIR]... [--timeout S] PROGRAM.exe ARGS...
#   ...
#   wine_run_end              # stops Wine and Xvfb, removes the prefix
#
# Other programs (a test runner, say) started in between see WINEPREFIX and
# DISPLAY in their environment, so calling this script from them reuses both.

WINE_RUN_WINE=${WINE_RUN_WINE:-/usr/lib/wine/wine64}
WINE_RUN_WINESERVER=${WINE_RUN_WINESERVER:-/usr/lib/wine/wineserver}
[ -x "$WINE_RUN_WINESERVER" ] || WINE_RUN_WINESERVER=/usr/lib/wine/wineserver64

export WINEDEBUG=${WINEDEBUG:--all}
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}

wine_run_log() { printf '[wine-run] %s\n' "$*" >&2; }

_wine_run_own_prefix=""
_wine_run_own_xvfb_pid=""

wine_run_prefix_ready() {
  [ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/system.reg" ]
}

# Makes a Wine prefix for this run unless WINEPREFIX names one already.
wine_run_begin() {
  if wine_run_prefix_ready; then
    export WINEPREFIX
    return 0
  fi
  if [ ! -x "$WINE_RUN_WINE" ]; then
    wine_run_log "no Wine at $WINE_RUN_WINE (Debian package wine64)"
    return 1
  fi
  local t0=$SECONDS
  _wine_run_own_prefix=$(mktemp -d "${TMPDIR:-/tmp}/velkoran-wine.XXXXXX") || return 1
  export WINEPREFIX=$_wine_run_own_prefix/prefix
  # No Mono and no Gecko: nothing here needs them, and Wine would otherwise
  # try to install them. No display: Wine sets up the prefix without one.
  if ! WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="" \
      "$WINE_RUN_WINE" wineboot --init >"$_wine_run_own_prefix/wineboot.log" 2>&1; then
    cat "$_wine_run_own_prefix/wineboot.log" >&2
    wine_run_log "wineboot failed"
    return 1
  fi
  "$WINE_RUN_WINESERVER" -w
  if ! wine_run_prefix_ready; then
    cat "$_wine_run_own_prefix/wineboot.log" >&2
    wine_run_log "wineboot made no prefix in $WINEPREFIX"
    return 1
  fi
  # Windows keeps Tahoma, the window's font, among its own fonts; Wine has
  # its own Tahoma but does not offer it to programs by that name. In the
  # prefix's Fonts folder it is found as on Windows.
  local font
  for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
    [ -f "$font" ] && cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  wine_run_log "Wine prefix $WINEPREFIX made in $((SECONDS - t0)) s"
}

# Starts one Xvfb for the run and exports DISPLAY, unless this script started
# one already.
wine_run_xvfb_begin() {
  [ -n "$_wine_run_own_xvfb_pid" ] && return 0
  command -v Xvfb >/dev/null || { wine_run_log "no Xvfb (Debian package xvfb)"; return 1; }
  local dir fifo display
  dir=$(mktemp -d "${TMPDIR:-/tmp}/velkoran-xvfb.XXXXXX") || return 1
  fifo=$dir/display
  mkfifo "$fifo"
  # -displayfd: Xvfb picks a free display and writes its number when ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$dir/xvfb.log" 2>&1 &
  _wine_run_own_xvfb_pid=$!
  if ! read -r -t 30 display <"$fifo" || [ -z "$display" ]; then
    cat "$dir/xvfb.log" >&2
    wine_run_log "Xvfb did not start"
    kill "$_wine_run_own_xvfb_pid" 2>/dev/null
    _wine_run_own_xvfb_pid=""
    rm -rf "$dir"
    return 1
  fi
  rm -rf "$dir"
  export DISPLAY=:$display
  export VELKORAN_WINE_XVFB_DISPLAY=$DISPLAY
}

# Stops what wine_run_begin and wine_run_xvfb_begin started.
wine_run_end() {
  if [ -n "$_wine_run_own_prefix" ]; then
    "$WINE_RUN_WINESERVER" -k 2>/dev/null || true
    "$WINE_RUN_WINESERVER" -w 2>/dev/null || true
    rm -rf "$_wine_run_own_prefix"
    _wine_run_own_prefix=""
    unset WINEPREFIX
  fi
  if [ -n "$_wine_run_own_xvfb_pid" ]; then
    kill "$_wine_run_own_xvfb_pid" 2>/dev/null || true
    wait "$_wine_run_own_xvfb_pid" 2>/dev/null || true
    _wine_run_own_xvfb_pid=""
    unset VELKORAN_WINE_XVFB_DISPLAY
  fi
}

# wine_run [--xvfb] [--dll-dir DIR]... [--timeout S] [--] PROGRAM.exe ARGS...
wine_run() {
  local xvfb=0 timeout_s=0 dll_path="${WINEPATH:-}"
  while [ $# -gt 0 ]; do
    case $1 in
      --xvfb) xvfb=1; shift ;;
      --dll-dir) dll_path="${dll_path:+$dll_path;}$(cd "$2" && pwd)" || return 2; shift 2 ;;
      --timeout) timeout_s=$2; shift 2 ;;
      --) shift; break ;;
      -*) wine_run_log "unknown option: $1"; return 2 ;;
      *) break ;;
    esac
  done
  if [ $# -eq 0 ]; then
    wine_run_log "no program given"
    return 2
  fi
  wine_run_prefix_ready || { wine_run_log "no Wine prefix: call wine_run_begin first"; return 2; }
  # Qt's variables, the way Wine hands them on (see above).
  local qt_env=() var
  while IFS= read -r var; do
    case $var in
      *_PATH) ;;
      *) qt_env+=("WINE$var=${!var}") ;;
    esac
  done < <(compgen -e | grep '^QT_' || true)
  local cmd=(env "${qt_env[@]}" "$WINE_RUN_WINE" "$@")
  if [ "$timeout_s" != 0 ]; then
    cmd=(timeout --kill-after=10 "$timeout_s" "${cmd[@]}")
  fi
  local rc=0
  if [ -n "${VELKORAN_WINE_XVFB_DISPLAY:-}" ]; then
    # The run's own Xvfb, for every program of the run, so that Wine's
    # processes, which outlive a program by a few seconds, keep one display.
    DISPLAY=$VELKORAN_WINE_XVFB_DISPLAY WINEPATH=$dll_path "${cmd[@]}" || rc=$?
  elif [ $xvfb = 1 ]; then
    # A display of its own for this program. Wine's processes are waited for
    # before and after, so none of them uses another display or is left
    # holding this one when it goes away.
    command -v xvfb-run >/dev/null || { wine_run_log "no xvfb-run (Debian package xvfb)"; return 1; }
    "$WINE_RUN_WINESERVER" -w
    WINEPATH=$dll_path xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
      bash -c '"$@"; rc=$?; "'"$WINE_RUN_WINESERVER"'" -w; exit $rc' wine-run "${cmd[@]}" || rc=$?
  else
    # No display: Wine would otherwise use whatever DISPLAY this shell has.
    DISPLAY="" WINEPATH=$dll_path "${cmd[@]}" || rc=$?
  fi
  if [ "$rc" = 124 ] && [ "$timeout_s" != 0 ]; then
    wine_run_log "$1 did not end within $timeout_s s"
    "$WINE_RUN_WINESERVER" -k 2>/dev/null || true
  fi
  return "$rc"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  trap wine_run_end EXIT
  wine_run_begin || exit 1
  rc=0
  wine_run "$@" || rc=$?
  exit "$rc"
fi
