#!/usr/bin/env bash
# Cross-compiles Velkora for 64-bit Windows with Debian's MinGW-w64. Given a Qt for Windows, it
# builds all of it: the editor velkora.exe, velkora-cli, makesamples and every test, the window
# tests included; without one, the core-only build (velkora-cli, makesamples and the core's
# tests). tools/windows-tests.sh runs the tests under Wine.
#
# Usage: tools/windows-build.sh [--qt <Qt folder or .tar.xz>] [build folder] [-- CMake options]
#   The build folder defaults to build-windows in the source tree. The Qt may also be named by
#   VELKORA_QT_WINDOWS: a folder holding Qt for MinGW (bin/, lib/cmake/Qt6/ ...) or an archive
#   of one (qt6-windows.tar.xz, see docs/DEVELOPING.md), unpacked into the build folder once, and again when
#   the archive changes. Installs what it needs on Debian 12 (as root or with sudo).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
qt="${VELKORA_QT_WINDOWS:-}"
build=""
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --qt) qt="${2:?--qt needs a folder or an archive}"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -*) echo "windows-build: unknown option $1" >&2; exit 2 ;;
    *) build="$1"; shift ;;
  esac
done
build="${build:-$src/build-windows}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest nlohmann-json3-dev cmake ninja-build)
# With Qt: the build machine's moc, rcc and uic, its compiler for the icon, NSIS for the installer, and
# its lupdate, lrelease and Qt's translations for the windows' translations.
[ -n "$qt" ] && packages+=(g++ qt6-base-dev qt6-base-dev-tools xz-utils nsis qt6-l10n-tools qt6-translations-l10n)
bash "$src/tools/apt-install.sh" "${packages[@]}"

# The header-only JSON library, copied apart so that no other header of this machine reaches the build.
mkdir -p "$build/json-include"
cp -r /usr/include/nlohmann "$build/json-include/"
options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKORA_BUILD_BENCH=OFF
         -DVELKORA_NLOHMANN_JSON_DIR="$build/json-include")
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

if [ -z "$qt" ]; then
  cmake -S "$src" -B "$build" "${options[@]}" -DVELKORA_GUI=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" "${extra[@]}"
else
  [ -e "$qt" ] || { echo "windows-build: the Qt for Windows $qt does not exist" >&2; exit 1; }
  if [ -f "$qt" ]; then
    # The archive's name, size and time tell whether the unpacked copy is still the one it holds.
    archive="$(cd "$(dirname "$qt")" && pwd)/$(basename "$qt")"
    stamp="$archive $(stat -c '%s %Y' "$archive")"
    if [ "$(cat "$build/qt6-windows.stamp" 2>/dev/null)" != "$stamp" ]; then
      echo "windows-build: unpacking $archive"
      rm -rf "$build/qt6-windows" "$build/qt6-windows.stamp"
      tar xJf "$archive" -C "$build"
      echo "$stamp" >"$build/qt6-windows.stamp"
    fi
    qt="$build/qt6-windows"
  fi
  qt="$(cd "$qt" && pwd)"
  [ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ] || { echo "windows-build: no Qt for Windows in $qt" >&2; exit 1; }
  # Qt's toolchain file finds Qt for Windows and loads ours for the compilers; moc, rcc and uic
  # come from this machine's Qt of the same version (QT_HOST_PATH).
  cmake -S "$src" -B "$build" "${options[@]}" -DVELKORA_GUI=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" -DQT_HOST_PATH=/usr "${extra[@]}"
fi
cmake --build "$build" -j2
