#!/usr/bin/env bash
# The editor in a real window on a desktop with a window manager (Xvfb and Openbox), driven
# from the keyboard alone the way a user drives it, in three runs of the program:
#   1. Ctrl+O, type the path of a vehicles.bin made by makesamples into the open dialog, Enter;
#      Down Down to the third vehicle, Tab into the grid, Home, Down to "Weight", F2, type a
#      value, Enter; Alt+F and Escape (opening the File menu enables Save), Ctrl+S; Enter on
#      "Vehicle File Saved"; Alt+F, X to exit.
#   2. Two files opened one after the other (Ctrl+O each time); the second one's Weight edited as
#      above. Ctrl+S right after the edit saves nothing, as "Keep Save in step with the active
#      window" is off; Alt+F, S (File > Save) saves. Then Alt+F, Right, F (Edit > Preferences...), Alt+K
#      turns that preference on, Enter; exit.
#   3. The two files opened again; the second one's Weight edited, and Ctrl+S saves at once.
# Each saved file must equal the sample with that one Weight replaced, byte for byte
# (tools/vehicleweight makes the expected files), and the first file of runs 2 and 3 the sample.
#
# Usage: tools/realwindow-check.sh [build-dir]   (default: build)
# The build folder needs the targets velkora, makesamples and vehicleweight. A Windows build
# (tools/windows-build.sh, with Qt) is checked the same way under Wine: the program installed with
# its Qt DLLs into a scratch folder, Wine's own open dialog given the Windows path, the preference
# kept in the Wine prefix's registry. Missing packages (xvfb, openbox, xdotool; wine) are installed
# with apt-get.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
# shellcheck source=tools/xsession.sh
source "$root/tools/xsession.sh"
# shellcheck source=tools/winesession.sh
source "$root/tools/winesession.sh"

windows=false
exe=""
[ -f "$build/app/velkora.exe" ] && windows=true exe=.exe
for tool in app/velkora tools/makesamples tools/vehicleweight; do
  [ -f "$build/$tool$exe" ] || { echo "realwindow-check: $build/$tool$exe is not built" >&2; exit 1; }
done
packages=(xvfb openbox xdotool)
$windows && packages+=(wine wine64)
xsession_install "${packages[@]}"

session_scratch

fail() {
  echo "realwindow-check: FAILED: $*" >&2
  [ -s "$work/velkora.log" ] && sed 's/^/  velkora: /' "$work/velkora.log" >&2
  echo "realwindow-check: 0 passed, 1 failed"
  exit 1
}

xsession_start "$work"
if $windows; then
  winesession_start "$work/wine"
  cmake --install "$build" --prefix "$work/install" >/dev/null
  velkora=(wine "$work/install/bin/velkora.exe")
  makesamples=(wine "$work/install/bin/makesamples.exe")
  vehicleweight=(wine "$build/tools/vehicleweight.exe")
  native() { winesession_path "$1"; }
else
  velkora=("$build/app/velkora")
  makesamples=("$build/tools/makesamples")
  vehicleweight=("$build/tools/vehicleweight")
  native() { echo "$1"; }
fi
"${makesamples[@]}" "$(native "$work/demo")" >/dev/null
record=2  # the third vehicle, Flamer; its Weight is 1350 in the sample
sample="$work/demo/vehicles.bin"
cp "$sample" "$work/sample.bin"
# expected <weight> <file>: the sample with the Weight of the record set to <weight>.
expected() {
  "${vehicleweight[@]}" "$(native "$work/sample.bin")" "$(native "$2")" "$record" "$1"
  cmp -s "$2" "$work/sample.bin" && fail "the expected file for Weight $1 equals the sample"
  return 0
}
# same <file> <expected> <what>: the file holds exactly the expected bytes.
same() {
  cmp -s "$1" "$2" && return 0
  echo "realwindow-check: bytes that differ (position, saved, expected, in octal):" >&2
  cmp -l "$1" "$2" | head -20 >&2 || true
  fail "$3"
}

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

main=""
start() {
  "${velkora[@]}" >>"$work/velkora.log" 2>&1 &
  app=$!
  xsession_wait 30 xdotool search --onlyvisible --name '^Velkora$' || fail "the main window did not appear"
  main=$(xdotool search --onlyvisible --name '^Velkora$' | head -1)
  # Under Wine the window comes up a moment before it can take the activation.
  xsession_wait 20 sh -c "xdotool windowactivate --sync $main; [ \"\$(xdotool getactivewindow)\" = $main ]" ||
    fail "the main window did not become active"
  sleep 0.5
}

# Whether the main window is active within `$1` seconds.
active_within() {
  sleep 0.5
  xsession_wait "$1" sh -c "[ \"\$(xdotool getactivewindow)\" = $main ]"
}

active_again() {
  sleep 0.5
  xsession_wait 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $main ]" || fail "the main window did not become active again ($1)"
}

# File > Open by Ctrl+O with the path typed into the dialog.
open_file() {
  key ctrl+o
  xsession_wait 20 xdotool search --onlyvisible --name '^Open Scene, Vehicle, Weapon File$' ||
    fail "File > Open showed no dialog"
  sleep 0.5
  xdotool type --delay 30 "$(native "$1")"
  key Return
  xsession_wait 20 sh -c "! xdotool search --onlyvisible --name '^Open Scene, Vehicle, Weapon File\$'" ||
    fail "the open dialog did not close"
  # Reading the file shows the progress pop-up; the keys are for the main window once it is
  # active again, with the keyboard on the new window's records.
  if $windows && ! active_within 10; then
    # Wine 8 moves the X focus of a managed window only when the window manager offers it
    # (WM_TAKE_FOCUS). The manager offers it to the main window while the native dialog is being
    # torn down, when the file dialog's hidden helper window still holds the focus on the Windows
    # side; Wine then sets the X focus on that unmapped window, which fails, and nothing offers it
    # again (WINEDEBUG=+event shows "setting focus to" the helper's window). On Windows the system
    # activates the dialog's owner. Here the main window is activated as a user's click would.
    echo "realwindow-check: under Wine the main window was activated by hand after opening $1" >&2
    xdotool windowactivate --sync "$main" || true
  fi
  active_again "after opening $1"
}

# The third vehicle's Weight, from the records of the window just opened.
edit_weight() {
  key Down Down Tab Home Down F2
  xdotool type --delay 50 "$1"
  key Return
}

# "Vehicle File Saved" is up (a second window titled Velkora); Enter closes it.
saved_message() {
  xsession_wait 20 sh -c "[ \$(xdotool search --onlyvisible --name '^Velkora\$' | wc -l) -ge 2 ]" ||
    fail "$1 showed no \"Vehicle File Saved\" message"
  key Return
  xsession_wait 20 sh -c "[ \$(xdotool search --onlyvisible --name '^Velkora\$' | wc -l) -eq 1 ]" ||
    fail "the message did not close"
}

quit() {
  key alt+f
  key x
  xsession_wait 20 sh -c "! kill -0 $app" || fail "File > Exit did not end the program"
  wait "$app" || fail "the program ended with an error"
  app=""
}

# 1. One file: the File menu opened after the edit enables Ctrl+S.
expected 1234 "$work/expected1.bin"
start
open_file "$sample"
edit_weight 1234
key alt+f
key Escape Escape
key ctrl+s
saved_message "Ctrl+S"
quit
same "$sample" "$work/expected1.bin" "run 1: the saved file is not the sample with Weight 1234 in record $record"

# 2. Two files, the second edited; "Keep Save in step" off: Ctrl+S saves nothing, File > Save does.
first="$work/first.bin"
second="$work/second.bin"
cp "$work/sample.bin" "$first"
cp "$work/sample.bin" "$second"
expected 1111 "$work/expected2.bin"
start
open_file "$first"
open_file "$second"
edit_weight 1111
key ctrl+s
sleep 1.5
[ "$(xsession_count Velkora)" -eq 1 ] || fail "Ctrl+S with Save off showed a message"
same "$second" "$work/sample.bin" "run 2: Ctrl+S wrote to the file while Save was off"
key alt+f
key s
saved_message "File > Save"
same "$second" "$work/expected2.bin" "run 2: the saved file is not the sample with Weight 1111 in record $record"
same "$first" "$work/sample.bin" "run 2: the first file changed"
# The Edit menu has no letter of its own: Alt+F opens the File menu, Right goes on to Edit.
key alt+f
key Right
key f
xsession_wait 20 xdotool search --onlyvisible --name '^Preferences$' || fail "Edit > Preferences... showed no dialog"
sleep 0.5
key alt+k
key Return
xsession_wait 20 sh -c "! xdotool search --onlyvisible --name '^Preferences\$'" || fail "the Preferences dialog did not close"
active_again "after Preferences"
quit

# 3. The preference on, kept from run 2: Ctrl+S saves right after the edit.
cp "$work/sample.bin" "$second"
expected 2222 "$work/expected3.bin"
start
open_file "$first"
open_file "$second"
edit_weight 2222
key ctrl+s
saved_message "Ctrl+S with \"Keep Save in step\" on"
quit
same "$second" "$work/expected3.bin" "run 3: the saved file is not the sample with Weight 2222 in record $record"
same "$first" "$work/sample.bin" "run 3: the first file changed"

$windows && echo "realwindow-check: the Windows build, under Wine"
echo "realwindow-check: File > Open, keyboard edit of Weight, Ctrl+S after the File menu: the saved bytes are as expected"
echo "realwindow-check: two files, the second edited: Ctrl+S saves nothing with Save off, File > Save saves; with \"Keep Save in step\" on, Ctrl+S saves at once: the saved bytes are as expected"
echo "realwindow-check: 3 passed, 0 failed"
