#!/usr/bin/env bash
# Cross-builds Qt 6 (qtbase: Core, Gui, Widgets, Test, the windows and offscreen platform plugins)
# for 64-bit Windows with Debian's MinGW-w64, from Debian's own qt6-base source package, using the
# machine's qt6-base-dev-tools as host tools (same version). This is the recipe of the Qt that
# tools/windows-build.sh takes (qt6-windows.tar.xz: PREFIX packed as a folder qt6-windows).
#   tools/build-qt-windows.sh WORKDIR PREFIX     (as root; about an hour on 2 cores)
set -euo pipefail
work=$1; prefix=$2
mkdir -p "$work"; cd "$work"
export DEBIAN_FRONTEND=noninteractive
need=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils)
apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${need[@]}" >/dev/null
if [ ! -f /etc/apt/sources.list.d/qt-src.sources ] && ! apt-cache showsrc qt6-base >/dev/null 2>&1; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/qt-src.sources
  apt-get -o DPkg::Lock::Timeout=900 update -qq
fi
ver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
[ -d src ] || { mkdir -p dl; (cd dl && apt-get source --download-only "qt6-base=$ver" >/dev/null 2>&1); mkdir src; tar xJf dl/*.orig.tar.xz -C src --strip-components=1; }
# Debian's source leaves out the Wintab headers (src/3rdparty/wintab): build the Windows platform
# plugin without Wintab tablet support (pen input still arrives through Windows pointer messages).
sed -i 's/QT_CONFIG(tabletevent)/0/g' src/src/plugins/platforms/windows/*.cpp src/src/plugins/platforms/windows/*.h
sed -i 's/CONDITION QT_FEATURE_tabletevent/CONDITION OFF/' src/src/plugins/platforms/windows/CMakeLists.txt src/src/plugins/platforms/direct2d/CMakeLists.txt
cat > toolchain.cmake <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
cmake -S src -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=ON -DFEATURE_xml=OFF -DFEATURE_sql_sqlite=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DINPUT_opengl=no > configure.log 2>&1 || { tail -40 configure.log; exit 1; }
cmake --build build -j2 > build.log 2>&1 || { grep -m5 -E 'error|Error' build.log; tail -20 build.log; exit 1; }
cmake --install build > install.log 2>&1
echo "Qt for Windows installed in $prefix"
