#!/usr/bin/env bash
# Packs a Windows build with Qt (tools/windows-build.sh) into the NSIS installer and the ZIP,
# checks that both hold the programs, Qt's DLLs and plugins, the MinGW runtime, the licence and
# the readme, and then, under Wine on a virtual screen: installs the installer silently (/S),
# makes demo files with the installed makesamples.exe, starts the installed velkora.exe on them
# and checks that it opened all three, and uninstalls it (the program's files and its Start
# menu entry must be gone). Prints the sizes of both packages.
#
# Usage: tools/windows-installer-check.sh <Windows build folder with Qt>
# Installs what it needs (nsis, wine, xvfb, openbox, xdotool) with apt-get.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: tools/windows-installer-check.sh <Windows build folder with Qt>}" && pwd)"
# shellcheck source=tools/xsession.sh
source "$root/tools/xsession.sh"
# shellcheck source=tools/winesession.sh
source "$root/tools/winesession.sh"

[ -f "$build/app/velkora.exe" ] || { echo "windows-installer-check: $build holds no Windows build with Qt" >&2; exit 1; }
xsession_install nsis wine wine64 xvfb openbox xdotool

fail() {
  echo "windows-installer-check: FAILED: $*" >&2
  [ -s "${work:-}/velkora.log" ] && sed 's/^/  velkora: /' "$work/velkora.log" >&2
  exit 1
}

# ---- The packages
rm -f "$build"/velkora-*-win64.exe "$build"/velkora-*-win64.zip
(cd "$build" && cpack -G "ZIP;NSIS")
installer="$(ls "$build"/velkora-*-win64.exe)"
zip="$(ls "$build"/velkora-*-win64.zip)"
expected=(bin/velkora.exe bin/velkora-cli.exe bin/makesamples.exe
          bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Charts.dll bin/platforms/qwindows.dll
          bin/styles/qwindowsvistastyle.dll bin/imageformats/qico.dll
          bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll bin/libmuparser.dll README.txt
          bin/translations/velkora_cs.qm bin/translations/velkora_de.qm
          bin/translations/qtbase_cs.qm bin/translations/qtbase_de.qm)
# The licence once the source tree has one.
[ -f "$root/LICENSE" ] && expected+=(LICENSE.txt)
listing="$(cmake -E tar tf "$zip")"
for f in "${expected[@]}"; do
  grep -q "^velkora-[^/]*-win64/$f\$" <<<"$listing" || fail "the ZIP lacks $f"
done

# Every line of the packages' text files ends in CR LF, as Windows editors expect.
unpacked="$(mktemp -d)"
cmake -E chdir "$unpacked" cmake -E tar xf "$zip"
while IFS= read -r -d '' text; do
  lines="$(tr -cd '\n' <"$text" | wc -c)"
  crlf="$(grep -c $'\r$' "$text" || true)"
  [ "$lines" -eq "$crlf" ] || fail "$(basename "$text") has $((lines - crlf)) of $lines lines ending in a bare LF"
done < <(find "$unpacked" -name '*.txt' -print0)
rm -rf "$unpacked"

# ---- Installed, started and uninstalled under Wine
session_scratch
xsession_start "$work"
winesession_start "$work/wine"

wine "$installer" /S || fail "the installer ended with an error"
home="$WINEPREFIX/drive_c/Program Files/Velkora"
for f in "${expected[@]}" Uninstall.exe; do
  [ -f "$home/$f" ] || fail "the installer did not install $f"
done
shortcut="$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/*' -name 'Velkora.lnk' | head -1)"
[ -n "$shortcut" ] || fail "the installer made no Start menu entry"
echo "windows-installer-check: installed into C:\\Program Files\\Velkora, Start menu entry ${shortcut#"$WINEPREFIX/"}"

wine "$home/bin/makesamples.exe" "$(winesession_path "$work/demo")" >/dev/null || fail "the installed makesamples.exe failed"
files=("$work/demo/vehicles.bin" "$work/demo/predmety.def" "$work/demo/scene2.bin")
names=()
for f in "${files[@]}"; do names+=("$(winesession_path "$f")"); done
wine "$home/bin/velkora.exe" "${names[@]}" >"$work/velkora.log" 2>&1 &
app=$!
xsession_wait 60 xdotool search --onlyvisible --name '^Velkora$' || fail "the installed velkora.exe showed no window"
# Opened: each file is read and held open by its window (an editor window keeps its file open
# until it closes), and no message came up (one that could not be read would say so in a box
# of its own, titled Velkora too).
held() { [ -n "$(find /proc/[0-9]*/fd -lname "$1" -print -quit 2>/dev/null)" ]; }
for f in "${files[@]}"; do
  xsession_wait 30 held "$f" || fail "velkora.exe did not open $(basename "$f")"
done
sleep 2
[ "$(xsession_count Velkora)" -eq 1 ] || fail "velkora.exe showed a message on opening the demo files"
main="$(xdotool search --onlyvisible --name '^Velkora$' | head -1)"
xsession_wait 20 sh -c "xdotool windowactivate --sync $main; [ \"\$(xdotool getactivewindow)\" = $main ]" ||
  fail "the main window did not become active"
sleep 0.5
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key x
xsession_wait 30 sh -c "! kill -0 $app" || fail "File > Exit did not end velkora.exe"
wait "$app" || fail "velkora.exe ended with an error"
app=""
# On the way out it keeps the files it opened in its recent-file list, in the registry.
recent="$(wine reg query 'HKCU\Software\Velkora' /s 2>/dev/null | tr -d '\r')"
for name in "${names[@]}"; do
  grep -qiF "$name" <<<"$recent" || fail "the registry's recent-file list lacks $name"
done
echo "windows-installer-check: the installed velkora.exe opened vehicles.bin, predmety.def and scene2.bin"

wine "$home/Uninstall.exe" /S || fail "the uninstaller ended with an error"
# The uninstaller goes on from a copy of itself and ends later.
xsession_wait 60 sh -c "[ ! -e \"$home\" ]" || fail "the uninstaller left $(find "$home" | head -5 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start menu entry"

echo "windows-installer-check: $(basename "$installer") $(stat -c %s "$installer") bytes, $(basename "$zip") $(stat -c %s "$zip") bytes"
echo "windows-installer-check: installed silently, started on the demo files and uninstalled under Wine"
