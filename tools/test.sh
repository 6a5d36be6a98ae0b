#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with all cores, runs
# clang-tidy over the sources and the whole test suite.
# With VG_TEST_SANITIZE=1 it then builds again with AddressSanitizer and UndefinedBehavior-
# Sanitizer (build-asan/) and runs the suite there too, but for the slow whole-game walks,
# which the first pass already ran. With VG_TEST_WEB=1 it ends with the web host's stage:
# the wasm build and its tests in a real browser (tools/web-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/check-format.sh
build=${VG_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DVG_WERROR=ON ${VG_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
./tools/tidy.sh "$build"
log="$build/ctest-plain.log"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" ${VG_CTEST_ARGS:-}) | tee "$log"
# A skip in the plain stage fails the run unless tools/optional-tests.txt names it.
./tools/check-skips.sh "$log"
if [ "${VG_TEST_SANITIZE:-0}" = "1" ]; then
  asan=${VG_ASAN_BUILD_DIR:-build-asan}
  # Warnings are errors here too: the few places where the sanitizers' instrumentation makes
  # GCC's flow analysis misfire are silenced where they arise, so a new warning shows.
  cmake -S . -B "$asan" -G Ninja -DVG_WERROR=ON -DVG_SANITIZE=ON -DVG_BUILD_BENCH=OFF >/dev/null
  cmake --build "$asan" -j "$(nproc)"
  asan_log="$asan/ctest-sanitize.log"
  (cd "$asan" && ctest --output-on-failure -j "$(nproc)" -E '^(e2e|faults)\.') | tee "$asan_log"
  # The same rule here: only what tools/optional-tests.txt allows in this stage may skip.
  ./tools/check-skips.sh --stage sanitize "$asan_log"
fi
if [ "${VG_TEST_WEB:-0}" = "1" ]; then
  ./tools/web-test.sh
fi
