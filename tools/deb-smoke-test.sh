#!/usr/bin/env bash
# Packs a Release build into a .deb, installs it on this machine, and starts the installed
# program once headless on demo files made by the installed makesamples; then removes it. Fails when the
# package cannot be made or installed, or the program does not stay up.
#
# Usage: tools/deb-smoke-test.sh <Release build folder>   (as root or with sudo; Debian 12)
set -euo pipefail
build="$(cd "${1:?usage: tools/deb-smoke-test.sh <Release build folder>}" && pwd)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive

# dpkg-shlibdeps (dpkg-dev) finds the library packages the programs need.
if ! command -v dpkg-shlibdeps >/dev/null; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends dpkg-dev
fi

rm -f "$build"/velkora_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/velkora_*.deb)"
ls -l "$deb"
dpkg-deb --field "$deb" Depends
# --reinstall: a package of the same version left by an earlier run is replaced too.
$sudo apt-get install -y --reinstall --no-install-recommends "$deb"

# A home of its own, so the settings of this machine's user stay as they were.
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
  $sudo apt-get remove -y velkora >/dev/null 2>&1 || true  # leave the machine as it was
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

/usr/bin/makesamples "$work/demo"
# The program has no quit command: it counts as started when it is still running after a
# few seconds with the three files open; then it is stopped.
timeout 60 /usr/bin/velkora "$work/demo/vehicles.bin" "$work/demo/predmety.def" "$work/demo/scene2.bin" \
  >"$work/velkora.log" 2>&1 &
pid=$!
sleep 5
if ! kill -0 "$pid" 2>/dev/null; then
  status=0
  wait "$pid" || status=$?
  pid=""
  echo "the installed velkora did not stay up (exit status $status):" >&2
  cat "$work/velkora.log" >&2
  exit 1
fi
kill "$pid"
wait "$pid" || true
pid=""
cat "$work/velkora.log"
echo "installed $(basename "$deb") ($(stat -c %s "$deb") bytes): velkora started"
