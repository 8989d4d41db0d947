#!/usr/bin/env bash
# Cross-compiles the core-only build (no Qt) for 64-bit Windows with Debian's MinGW-w64 and
# runs the core's tests under Wine, headless. Exits non-zero when a test fails.
#
# Usage: tools/windows-core-tests.sh [build folder]   (default: build-windows in the source tree)
# Installs what it needs on Debian 12 (as root or with sudo); safe to run again.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build-windows}"

packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest nlohmann-json3-dev cmake ninja-build)
bash "$src/tools/apt-install.sh" "${packages[@]}"

# The header-only JSON library, copied apart so that no other header of this machine reaches the build.
mkdir -p "$build/json-include"
cp -r /usr/include/nlohmann "$build/json-include/"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
  -DVELKORA_GUI=OFF -DVELKORA_BUILD_BENCH=OFF -DVELKORA_NLOHMANN_JSON_DIR="$build/json-include"
cmake --build "$build" -j2

# A Wine prefix of our own, made before the tests so that they do not race to make it; no
# display, no Mono or Gecko prompts, no debug chatter. Arguments reach Wine as UTF-8.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# One wine server for the whole run, started first: a test started while an idle server shuts
# down loses its connection ("recvmsg: Connection reset by peer").
wineserver -p 2>/dev/null || true
wine wineboot --init >/dev/null 2>&1 || true

cd "$build"
# The JUnit report is for tools/check-skips.sh, which .ci/run calls on it.
ctest -L core --output-on-failure --no-tests=error --repeat until-pass:2 --output-junit ctest-junit.xml
