#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with all cores, runs
# clang-tidy over the sources and the whole test suite.
# With VG_TEST_SANITIZE=1 it then builds again with AddressSanitizer and UndefinedBehavior-
# Sanitizer (build-asan/) and runs the suite there too, but for the slow whole-game walks
# (not even built there), which the first pass already ran, and the checks that run none of
# our compiled code. With VG_TEST_WEB=1 it ends with the web host's stage:
# the wasm build and its tests in a real browser (tools/web-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/check-format.sh
build=${VG_BUILD_DIR:-build}
# ccache, where installed, keeps what did not change between runs (a CI rerun, a second
# checkout of the same tree): keyed relative to the tree, wherever it is checked out.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
cmake -S . -B "$build" -G Ninja -DVG_WERROR=ON "${launcher[@]}" ${VG_CMAKE_ARGS:-} >/dev/null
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
  # Line tables only: what the sanitizers' reports need (file and line of each frame), at
  # a fifth less compile time than full debug information. (Not -O1: GCC 12's UBSan then
  # misreads a call through a member-function pointer as a misaligned access.)
  cmake -S . -B "$asan" -G Ninja -DVG_WERROR=ON -DVG_SANITIZE=ON -DVG_BUILD_BENCH=OFF \
    "-DVG_SKIP_TEST_AREAS=e2e;faults" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    "${launcher[@]}" >/dev/null
  cmake --build "$asan" -j "$(nproc)"
  asan_log="$asan/ctest-sanitize.log"
  # Only what runs our instrumented code: not the checks of includes, exports, the
  # installed package, the configure step, the skip check or the sounds' levels, which
  # the first pass settled and the sanitizers cannot change.
  (cd "$asan" && ctest --output-on-failure -j "$(nproc)" \
    -E '^(layers|skips|install)\.|^assets\.SoundLevels$|^host\.configure_twice|^jni\.exports_only') |
    tee "$asan_log"
  # The same rule here: only what tools/optional-tests.txt allows in this stage may skip.
  ./tools/check-skips.sh --stage sanitize "$asan_log"
fi
if [ "${VG_TEST_WEB:-0}" = "1" ]; then
  ./tools/web-test.sh
fi
