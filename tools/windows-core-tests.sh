#!/usr/bin/env bash
# Cross-compiles the core-only build (no Qt) for 64-bit Windows with Debian's MinGW-w64 and runs
# the core's tests under Wine, headless: tools/windows-build.sh and tools/windows-tests.sh.
# Exits non-zero when a test fails.
#
# Usage: tools/windows-core-tests.sh [build folder]   (default: build-windows-core in the source tree)
# Installs what it needs on Debian 12 (as root or with sudo); safe to run again.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build-windows-core}"
VELKORA_QT_WINDOWS="" bash "$src/tools/windows-build.sh" "$build"
bash "$src/tools/windows-tests.sh" "$build" -L core
