# Helpers for running the editor in a real X session: a virtual screen (Xvfb) with a window
# manager (Openbox), driven by xdotool. Sourced by realwindow-check.sh and screenshots.sh.

# Installs the Debian packages that are missing among "$@" (as root, or through sudo).
xsession_install() {
  bash "$(dirname "${BASH_SOURCE[0]}")/apt-install.sh" "$@" >/dev/null
}

# Runs "$@" every 0.2 s until it succeeds or `timeout` seconds have passed; false then.
xsession_wait() {
  local timeout=$1
  shift
  local tries=$((timeout * 5))
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.2
  done
}

# Starts Xvfb on a free display and Openbox on it, and points DISPLAY there. `dir` is a
# scratch folder for the display number; the program's settings go to a folder there too.
xsession_start() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 "${XSESSION_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  XSESSION_XVFB=$!
  xsession_wait 30 test -s "$dir/display" || { xsession_failed "Xvfb did not start" "$dir/xvfb.log"; return 1; }
  export DISPLAY=":$(cat "$dir/display")"
  openbox >"$dir/openbox.log" 2>&1 &
  XSESSION_WM=$!
  # The window manager is up once it answers the desktop question.
  xsession_wait 30 xdotool get_num_desktops || { xsession_failed "Openbox did not start" "$dir/openbox.log"; return 1; }
  export QT_QPA_PLATFORM=xcb
  export XDG_CONFIG_HOME="$dir/config"
  export XDG_RUNTIME_DIR="$dir/runtime"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Says why the session could not start, with the log of the program that did not.
xsession_failed() {
  echo "$1" >&2
  [ -s "$2" ] && sed 's/^/  /' "$2" >&2
  return 0
}

xsession_stop() {
  [ -n "${XSESSION_WM:-}" ] && kill "$XSESSION_WM" 2>/dev/null
  [ -n "${XSESSION_XVFB:-}" ] && kill "$XSESSION_XVFB" 2>/dev/null
  wait "${XSESSION_WM:-}" "${XSESSION_XVFB:-}" 2>/dev/null || true
}

# Writes the main window's geometry (frame position, inner size) for the next start.
xsession_window_settings() {
  mkdir -p "$XDG_CONFIG_HOME/Velkora"
  printf '[General]\nWindowLeft=%s\nWindowTop=%s\nWindowWidth=%s\nWindowHeight=%s\nNoticeClosed=1\n' "$@" \
    >"$XDG_CONFIG_HOME/Velkora/Velkora.ini"
}

# The number of visible top-level windows titled exactly "$1".
xsession_count() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}
