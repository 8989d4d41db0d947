#!/usr/bin/env bash
# Installs what building and testing Velkora needs on Debian 12 (or Ubuntu): a C++17
# compiler, CMake, Ninja, GoogleTest, the Qt 6 Widgets development files and the
# header-only JSON library nlohmann-json, and git for the test of the merge driver. Safe to run
# again.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core nlohmann-json3-dev git)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
