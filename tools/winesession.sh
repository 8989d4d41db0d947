# Helpers for running Velkora's Windows build under Wine: a Wine prefix of its own for one run.
# Sourced by windows-tests.sh, realwindow-check.sh and windows-installer-check.sh; start an X
# session first (xsession.sh) where a program needs a display.

# Makes a fresh Wine prefix in `dir` and starts one wine server for the whole run, before any
# program: a program started while an idle server shuts down loses its connection ("recvmsg:
# Connection reset by peer"). The set-up shows Wine's errors and fails when Wine does; the
# programs afterwards run without Wine's debug chatter. No Mono or Gecko prompts; arguments reach
# Wine as UTF-8. The Linux locale, from which Wine takes the system's locale and with it the ANSI
# code page, is C.UTF-8 (English, Windows-1252), or VELKORA_WINE_LOCALE (a UTF-8 one).
winesession_start() {
  local dir=$1
  export WINEPREFIX="$dir" WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL="${VELKORA_WINE_LOCALE:-C.UTF-8}"
  unset WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  wineserver -p || { echo "wineserver did not start" >&2; return 1; }
  WINEDEBUG=fixme-all wine wineboot --init || { echo "wineboot failed" >&2; return 1; }
  [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] ||
    { echo "wineboot made no Wine prefix in $WINEPREFIX" >&2; return 1; }
  export WINEDEBUG=-all
}

winesession_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  return 0
}

# The Windows path of a Linux path, as Wine's drive Z: shows it.
winesession_path() {
  winepath -w "$1" 2>/dev/null
}

# For a check that runs the editor in an X session, under Wine or not: a scratch folder in `work`
# and, when the script ends however it ends, the program whose process id is in `app` stopped,
# the Wine and X sessions ended and the folder removed.
session_scratch() {
  work=$(mktemp -d)
  app=""
  trap session_finish EXIT
}
session_finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  winesession_stop
  xsession_stop
  rm -rf "$work"
}
