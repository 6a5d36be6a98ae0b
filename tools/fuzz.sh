#!/usr/bin/env bash
# A real fuzzing run of one target: tools/fuzz.sh TARGET [SECONDS] [extra libFuzzer flags]
# Builds build-fuzz/ (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) when
# needed, then fuzzes from the kept corpus fuzz/corpus/TARGET. New inputs go to
# build-fuzz/found/TARGET, findings to build-fuzz/findings/; copy a finding into the kept
# corpus once it is mended, so that CTest's replay holds it.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?"usage: tools/fuzz.sh TARGET [SECONDS] [libFuzzer flags], TARGET one of: $(ls fuzz/corpus | tr '\n' ' ')"}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
if [ ! -d "fuzz/corpus/$target" ]; then
  echo "tools/fuzz.sh: no target '$target'; one of: $(ls fuzz/corpus | tr '\n' ' ')" >&2
  exit 2
fi
build=${VG_FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVG_FUZZ=ON -DVG_SANITIZE=ON >/dev/null
fi
cmake --build "$build" --target "fuzz_$target" -j "${VG_FUZZ_JOBS:-4}"
mkdir -p "$build/found/$target" "$build/findings"
# Headless SDL; leaks inside system libraries that are kept until exit are suppressed, as
# in the tests, or the first one would end the run.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tools/ubsan.supp
# The allocation limit is the one the corpus replays hold (fuzz/ReplayMain.cpp).
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
  -malloc_limit_mb=128 -rss_limit_mb=2048 -artifact_prefix="$build/findings/$target-" \
  "$@" "$build/found/$target" "fuzz/corpus/$target"
