#!/usr/bin/env bash
# Installs what building and testing Velkora needs on Debian 12 (or Ubuntu): a C++17
# compiler, CMake, Ninja, GoogleTest, the Qt 6 Widgets development files, Qt's translation tools
# (lupdate, lrelease and their CMake package) and Qt's own translations, the header-only JSON
# library nlohmann-json, the expression parser muparser, and git for the test of the merge driver.
# Safe to run again; waits for the package lock.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev
          qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev libgl-dev fonts-dejavu-core nlohmann-json3-dev libmuparser-dev git)
bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
