#!/usr/bin/env bash
# Runs the tests of a Windows build (tools/windows-build.sh) under Wine: the core's tests and, in
# a build with Qt, the window tests, in a Wine prefix of their own and with an X display (Xvfb and
# Openbox) for the tests that need a real window.
#
# A test that fails is run a second time, and named. The run fails when a test fails twice, or
# when more than one test needed a second run. ctest's JUnit reports, with every test's whole
# output, go to <build>/windows-tests.xml (every test) and <build>/windows-tests-rerun.xml (the
# second runs).
#
# Usage: tools/windows-tests.sh <build folder> [ctest options, e.g. -L core]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: tools/windows-tests.sh <build folder> [ctest options]}" && pwd)"
shift
# shellcheck source=tools/xsession.sh
source "$src/tools/xsession.sh"
# shellcheck source=tools/winesession.sh
source "$src/tools/winesession.sh"

gui=false
grep -q '^VELKORA_GUI:BOOL=ON$' "$build/CMakeCache.txt" && gui=true
packages=(wine wine64)
$gui && packages+=(xvfb openbox xdotool fonts-dejavu-core)
xsession_install "${packages[@]}"

work="$(mktemp -d)"
cleanup() {
  winesession_stop
  xsession_stop
  rm -rf "$work"
}
trap cleanup EXIT
if $gui; then
  xsession_start "$work"
else
  unset DISPLAY
fi
winesession_start "$work/wine"

cd "$build"
rm -f windows-tests.xml windows-tests-rerun.xml
status=0
# The reports keep each test's whole output, so that what it skipped can be read from them.
whole=(--test-output-size-passed 10000000 --test-output-size-failed 10000000)
ctest --output-on-failure --no-tests=error --timeout 600 -j2 "${whole[@]}" --output-junit "$build/windows-tests.xml" "$@" ||
  status=$?
[ "$status" -eq 0 ] && exit 0

failed=()
[ -f Testing/Temporary/LastTestsFailed.log ] && mapfile -t failed < <(cut -d: -f2- Testing/Temporary/LastTestsFailed.log)
[ ${#failed[@]} -gt 0 ] || { echo "windows-tests: ctest failed ($status) without failing a test" >&2; exit 1; }
echo "windows-tests: running again under Wine: ${failed[*]}"
again=0
ctest --output-on-failure --timeout 600 --rerun-failed "${whole[@]}" --output-junit "$build/windows-tests-rerun.xml" ||
  again=$?
for name in "${failed[@]}"; do
  if grep -qx "[0-9]*:$name" Testing/Temporary/LastTestsFailed.log 2>/dev/null && [ "$again" -ne 0 ]; then
    echo "windows-tests: $name failed twice"
  else
    echo "windows-tests: $name failed once and passed on the second run"
  fi
done
if [ "$again" -ne 0 ]; then
  echo "windows-tests: FAILED: a test failed twice" >&2
  exit 1
fi
if [ ${#failed[@]} -gt 1 ]; then
  echo "windows-tests: FAILED: ${#failed[@]} tests needed a second run (${failed[*]})" >&2
  exit 1
fi
echo "windows-tests: passed, with one test run twice (${failed[0]})"
