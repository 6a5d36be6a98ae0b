#!/usr/bin/env bash
# Installs what is missing, builds everything with all cores and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
build=${VG_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DVG_WERROR=ON ${VG_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" ${VG_CTEST_ARGS:-}
