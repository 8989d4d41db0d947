#!/usr/bin/env bash
# Packs a Release build into a .deb, checks it with lintian (an error or a warning fails), installs
# it on this machine and opens the demo files made by the installed makesamples in the installed
# program, in a real window on a virtual screen (Xvfb with Openbox); then removes the package.
# The files count as opened when the program shows no window but its main window (an unknown or
# damaged file brings up a message box), exits 0 through File > Exit, and has put the three files on
# its recent-files list.
#
# Usage: tools/deb-smoke-test.sh <Release build folder>   (as root or with sudo; Debian 12)
# Installs what it needs (dpkg-dev, file, lintian, xvfb, openbox, xdotool) with apt-get.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: tools/deb-smoke-test.sh <Release build folder>}" && pwd)"
# shellcheck source=tools/apt-install.sh
source "$root/tools/apt-install.sh"
# shellcheck source=tools/xsession.sh
source "$root/tools/xsession.sh"

# dpkg-shlibdeps (dpkg-dev) finds the library packages the programs need, with `file`.
apt_install dpkg-dev file lintian xvfb openbox xdotool

rm -f "$build"/velkora_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/velkora_*.deb)"
ls -l "$deb"
depends="$(dpkg-deb --field "$deb" Depends)"
echo "$depends"
# The chart and the plot draw with Qt Charts: the package must pull it in.
grep -q "libqt6charts6" <<<"$depends" || { echo "deb-smoke-test: FAILED: the package does not depend on Qt Charts" >&2; exit 1; }
# The expression parser is a library of its own (libmuparser2v5), which dpkg-shlibdeps must name.
grep -q libmuparser <<<"$depends" || { echo "deb-smoke-test: FAILED: the package does not depend on libmuparser" >&2; exit 1; }
# Tags that cannot be mended are overridden in the package, each with its reason.
lintian --fail-on error,warning --display-info "$deb"
echo "lintian: $(basename "$deb"): no error, no warning"
# --reinstall: a package of the same version left by an earlier run is replaced too.
apt_get install -y -q --reinstall --no-install-recommends "$deb"
# The windows' translations and Qt's own for its standard dialogs, where the program looks for them.
for qm in velkora_cs velkora_de qtbase_cs qtbase_de; do
  [ -s "/usr/share/velkora/translations/$qm.qm" ] || { echo "deb-smoke-test: FAILED: $qm.qm is not in the package" >&2; exit 1; }
done

work="$(mktemp -d)"
app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  xsession_stop
  rm -rf "$work"
  apt_get remove -y -q velkora >/dev/null 2>&1 || true  # leave the machine as it was
}
trap cleanup EXIT

fail() {
  echo "deb-smoke-test: FAILED: $*" >&2
  [ -s "$work/velkora.log" ] && sed 's/^/  velkora: /' "$work/velkora.log" >&2
  exit 1
}

# The session's settings folder is new, so the recent-files list starts empty.
xsession_start "$work"
export HOME="$work/home"  # whatever else the program keeps goes there too
mkdir -p "$HOME"
/usr/bin/makesamples "$work/demo"
files=("$work/demo/vehicles.bin" "$work/demo/predmety.def" "$work/demo/scene2.bin")
/usr/bin/velkora "${files[@]}" >"$work/velkora.log" 2>&1 &
app=$!
# The main window shows once the files are read (they open before the event loop starts).
xsession_wait 60 xdotool search --onlyvisible --name '^Velkora$' || fail "the main window did not appear"
sleep 2
windows="$(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true)"
if [ "$(wc -w <<<"$windows")" -ne 1 ]; then
  for w in $windows; do echo "  window: $(xdotool getwindowname "$w")" >&2; done
  fail "more windows than the main window are open (a message about a file?)"
fi
xdotool windowactivate --sync "$windows"
sleep 0.5
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key --clearmodifiers x
xsession_wait 20 sh -c "! kill -0 $app" || fail "File > Exit did not end the program"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

settings="$XDG_CONFIG_HOME/Velkora/Velkora.ini"
[ -s "$settings" ] || fail "the program wrote no settings to $settings"
for file in "${files[@]}"; do
  grep -qxF "Name=$file" <(sed 's/^[0-9]*\\//' "$settings") || {
    sed 's/^/  settings: /' "$settings" >&2
    fail "$file is not on the recent-files list"
  }
done
cat "$work/velkora.log"
echo "deb-smoke-test: installed $(basename "$deb") ($(stat -c %s "$deb") bytes): the three demo files opened"
