#!/usr/bin/env bash
# The editor in a real window on a desktop with a window manager (Xvfb and Openbox), driven
# from the keyboard alone the way a user drives it:
#   Ctrl+O, type the path of a vehicles.bin made by makesamples into the open dialog, Enter;
#   Down Down to the third vehicle, Tab into the grid, Home, Down to "Weight", F2, type a
#   value, Enter; Alt+F and Escape (opening the File menu enables Save), Ctrl+S; Enter on
#   "Vehicle File Saved"; Alt+F, X to exit.
# The saved file must equal the sample with that one Weight replaced, byte for byte
# (tools/vehicleweight makes the expected file).
#
# Usage: tools/realwindow-check.sh [build-dir]   (default: build)
# The build folder needs the targets velkora, makesamples and vehicleweight. A Windows build
# (tools/windows-build.sh, with Qt) is checked the same way under Wine: the program installed with
# its Qt DLLs into a scratch folder, Wine's own open dialog given the Windows path. Missing
# packages (xvfb, openbox, xdotool; wine) are installed with apt-get.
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

work=$(mktemp -d)
app=""
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  winesession_stop
  xsession_stop
  rm -rf "$work"
}
trap finish EXIT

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
file="$work/demo/vehicles.bin"
record=2     # the third vehicle, Flamer
weight=1234  # its Weight is 1350 in the sample
"${vehicleweight[@]}" "$(native "$file")" "$(native "$work/expected.bin")" "$record" "$weight"
cmp -s "$file" "$work/expected.bin" && fail "the expected file equals the sample"

"${velkora[@]}" >"$work/velkora.log" 2>&1 &
app=$!
xsession_wait 30 xdotool search --onlyvisible --name '^Velkora$' || fail "the main window did not appear"
main=$(xdotool search --onlyvisible --name '^Velkora$' | head -1)
# Under Wine the window comes up a moment before it can take the activation.
xsession_wait 20 sh -c "xdotool windowactivate --sync $main; [ \"\$(xdotool getactivewindow)\" = $main ]" ||
  fail "the main window did not become active"
sleep 0.5

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

key ctrl+o
xsession_wait 20 xdotool search --onlyvisible --name '^Open Scene, Vehicle, Weapon File$' ||
  fail "File > Open showed no dialog"
sleep 0.5
xdotool type --delay 30 "$(native "$file")"
key Return
xsession_wait 20 sh -c "! xdotool search --onlyvisible --name '^Open Scene, Vehicle, Weapon File\$'" ||
  fail "the open dialog did not close"
# Reading the file shows the progress pop-up; the keys are for the main window once it is
# active again.
sleep 0.5
xsession_wait 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $main ]" || fail "the main window did not become active again"

key Down Down Tab Home Down F2
xdotool type --delay 50 "$weight"
key Return
key alt+f
key Escape Escape
key ctrl+s
xsession_wait 20 sh -c "[ \$(xdotool search --onlyvisible --name '^Velkora\$' | wc -l) -ge 2 ]" ||
  fail "Ctrl+S showed no \"Vehicle File Saved\" message"
key Return
xsession_wait 20 sh -c "[ \$(xdotool search --onlyvisible --name '^Velkora\$' | wc -l) -eq 1 ]" ||
  fail "the message did not close"
key alt+f
key x
xsession_wait 20 sh -c "! kill -0 $app" || fail "File > Exit did not end the program"
wait "$app" || fail "the program ended with an error"
app=""

if ! cmp -s "$file" "$work/expected.bin"; then
  echo "realwindow-check: bytes that differ (position, saved, expected, in octal):" >&2
  cmp -l "$file" "$work/expected.bin" | head -20 >&2 || true
  fail "the saved file is not the sample with Weight $weight in record $record"
fi
$windows && echo "realwindow-check: the Windows build, under Wine"
echo "realwindow-check: File > Open, keyboard edit of Weight, Ctrl+S: the saved bytes are as expected"
echo "realwindow-check: 1 passed, 0 failed"
