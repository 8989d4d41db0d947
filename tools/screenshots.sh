#!/usr/bin/env bash
# Takes the screenshots in docs/ from the demo files: the editor runs in a real window under
# Xvfb with a window manager, is driven from the keyboard with xdotool, and the main window
# is captured with ImageMagick's import.
#
# Usage: tools/screenshots.sh [build-dir] [out-dir]   (defaults: build, docs)
# The build folder needs the targets velkora, makesamples and velkora-cli. Missing packages (xvfb,
# openbox, xdotool, x11-utils, imagemagick) are installed with apt-get.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(mkdir -p "${2:-$root/docs}" && cd "${2:-$root/docs}" && pwd)
# shellcheck source=tools/xsession.sh
source "$root/tools/xsession.sh"
xsession_install xvfb openbox xdotool x11-utils imagemagick

work=$(mktemp -d)
# The captions show the files' paths: a short one reads better.
game=/tmp/Game
[ -e "$game" ] && game="$work/Game"
app=""
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  xsession_stop
  [ "$game" = /tmp/Game ] && rm -rf "$game"
  rm -rf "$work"
}
trap finish EXIT

xsession_start "$work"
"$build/tools/makesamples" "$game" >/dev/null

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

# start WIDTH HEIGHT FILE...: the editor on the files, its main window's inside WIDTH x HEIGHT,
# in the theme $theme (Edit > Preferences... "Theme": 0 System, 1 Light, 2 Dark) and the language
# $language ("Language": 0 System, 1 English, 2 Czech, 3 German).
theme=0
language=1
start() {
  local width=$1 height=$2
  shift 2
  xsession_window_settings 0 0 "$width" "$height"
  printf 'Theme=%s\nLanguage=%s\n' "$theme" "$language" >>"$XDG_CONFIG_HOME/Velkora/Velkora.ini"
  "$build/app/velkora" "$@" >"$work/velkora.log" 2>&1 &
  app=$!
  xsession_wait 30 xdotool search --onlyvisible --name '^Velkora$'
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Velkora$' | head -1)"
  sleep 1
}

# shot NAME: the main window's inside, with any menu open over it, into NAME.png.
shot() {
  local info x y width height
  info=$(xwininfo -id "$(xdotool search --onlyvisible --name '^Velkora$' | head -1)")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  sleep 0.5
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$out/$1.png"
  echo "$out/$1.png"
}

stop() {
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null || true
  app=""
}

# The main window with the three editors cascaded and the File menu's recent files open.
start 900 620 "$game/vehicles.bin" "$game/predmety.def" "$game/scene2.bin"
key alt+f Right Right Right c  # Window > Cascade
key Down Down Right Down    # the scene on top: Scripts, Door_East
key alt+f Up Up Right       # File > Recent Files (just above Exit)
shot main-window
stop

# Each editor alone, in a main window whose inside it fills at about its design size.
start 613 470 "$game/vehicles.bin"
key Down Down Tab Home Down  # Flamer, Weight
shot vehicles-window
stop

# The same in Czech.
language=2
start 613 470 "$game/vehicles.bin"
key Down Down Tab Home Down
shot vehicles-cs
stop

# A refused entry in Czech: Weight takes whole numbers, so 1.5 is refused, the error report says
# why and the status bar gives the field's rule, both in Czech.
start 613 470 "$game/vehicles.bin"
key Down Down Tab Home Down  # Flamer, Weight
key F2 ctrl+a
xdotool type --delay 30 "1.5"
key Return
sleep 0.5
shot reasons-cs
key Return
stop
language=1

start 729 525 "$game/predmety.def"
key Down Down Tab Home Down Down Down  # Heavy Revolver, Range
shot weapons-window
stop

start 560 480 "$game/scene2.bin"
key Down Down Right Down  # Scripts, Door_East
shot scene-window
stop

# The scene's script workbench: Door_East's script in the code editor, and Find in Scripts listing
# every line that uses tram01.
start 900 600 "$game/scene2.bin"
key alt+f Right Right Right h  # Window > Tile Horizontally: the window fills the main window
key Down Down Right Down       # Scripts, Door_East
key ctrl+shift+f               # Find in Scripts
xdotool type --delay 30 "tram01"
key Return
shot workbench
stop

# The table of all vehicles, on Flamer's Weight, and an edit over the Weight of five of them.
start 900 560 "$game/vehicles.bin"
key alt+f Right Right Right h   # Window > Tile Horizontally: the window fills the main window
key Down Down ctrl+t Tab Right  # Flamer; View > Table; the table, from the name to the Weight
shot table
key shift+Down shift+Down shift+Down shift+Down  # the Weight of five vehicles
key alt+f Right m                                # Edit > Multiply by...
xdotool type --delay 30 "1.1"
shot selection-edit
key Escape
stop

# View > Bytes on Flamer: its bytes with the named fields coloured, the fields listed and the
# inspector on Weight's first byte.
start 1000 720 "$game/vehicles.bin"
key alt+f Right Right Right h  # Window > Tile Horizontally: the window fills the main window
key Down Down ctrl+shift+b     # Flamer; View > Bytes
shot bytes
stop

# The differences from the stock file: a copy of the demo with a few values changed (by
# velkora-cli), held against the demo itself, in the table with the Problems pane open.
mkdir -p "$game/stock" "$game/mod"
cp "$game/vehicles.bin" "$game/stock/vehicles.bin"
cp "$game/vehicles.bin" "$game/mod/vehicles.bin"
"$build/cli/velkora-cli" export "$game/mod/vehicles.bin" -o "$work/mod.csv"
# The export quotes the header's names: the columns are found by the names without their quotes.
awk -F, -v OFS=, '
  NR == 1 { for (i = 1; i <= NF; i++) { name = $i; gsub(/["\r]/, "", name); at[name] = i }; print; next }
  $1 == 2 { $at["Weight"] = 1500; $at["MaxSpeedKMH"] = 171.5 }
  $1 == 5 { $at["Gears"] = 40; $at["MaxPower"] = 60 }
  $1 == 7 { $at["RedLineRPM"] = 5200 }
  { print }' "$work/mod.csv" >"$work/changed.csv"
"$build/cli/velkora-cli" import "$game/mod/vehicles.bin" "$work/changed.csv" >/dev/null
# The changed copy held against the stock file, in the table with the Problems pane open.
# compare_with_stock: File > Compare With Stock... on the demo itself.
compare_with_stock() {
  key alt+f t  # File > Compare With Stock...
  xsession_wait 20 xdotool search --onlyvisible --name '^Compare With Stock$'
  sleep 0.5
  xdotool type --delay 30 "$game/stock/vehicles.bin"
  key Return
  xsession_wait 20 sh -c "! xdotool search --onlyvisible --name '^Compare With Stock\$'"
  sleep 0.5
}
differences() {
  start 980 640 "$game/mod/vehicles.bin"
  key alt+f Right Right Right h  # Window > Tile Horizontally
  compare_with_stock
  key ctrl+t ctrl+shift+p F8 Down  # the table, the Problems pane, the first difference and below it
}
differences
shot differences
stop

# The same in the dark theme, on the value that fails its check: a double click on the problem's
# line goes to it, and Left leaves it marked beside the selection.
theme=2
differences
xdotool mousemove --window "$(xdotool search --onlyvisible --name '^Velkora$' | head -1)" 100 543 \
  click --repeat 2 --delay 100 1
sleep 0.5
key Left
shot dark-theme
stop
theme=0

# The chart beside the table: the power band of three vehicles of the changed copy (the fifth
# with its MaxPower changed), their stock curves dashed under them; then View > Plot Columns...
# with Weight across and MaxPower up, the lines running from the stock positions.
start 1200 640 "$game/mod/vehicles.bin"
key alt+f Right Right Right h  # Window > Tile Horizontally
compare_with_stock
key Down Down Down ctrl+t Tab Right    # the fourth vehicle; View > Table; its Weight
key shift+Down shift+Down ctrl+shift+h  # the fourth to the sixth vehicle; View > Chart
shot chart
key alt+f Right Right l  # View > Plot Columns...
xsession_wait 20 xdotool search --onlyvisible --name '^Plot Columns$'
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Plot Columns$' | head -1)"
sleep 0.5
key Tab m  # Up: MaxPower
shot plot
stop

# The first start on a 1280 x 800 screen: no settings yet, so the window system places the main
# window at its own size, with the notice about unsaved changes, and the three editors open in it.
xsession_stop
mkdir -p "$work/first"
XSESSION_SCREEN=1280x800x24 xsession_start "$work/first"
rm -f "$XDG_CONFIG_HOME/Velkora/Velkora.ini"
"$build/app/velkora" "$game/vehicles.bin" "$game/predmety.def" "$game/scene2.bin" >"$work/velkora.log" 2>&1 &
app=$!
xsession_wait 30 xdotool search --onlyvisible --name '^Velkora$'
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Velkora$' | head -1)"
sleep 2
import -window root "$out/first-start.png"
echo "$out/first-start.png"
stop
