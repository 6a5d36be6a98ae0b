#!/usr/bin/env bash
# Wall time and peak memory of each end-to-end playthrough through the real host, and the
# benchmarks of screen builds, busy frames and ten playthroughs in one process.
#   tools/measure/playthrough.sh [build-dir]      (default: build)
# With xvfb-run installed the frame benchmarks also run in a window (accelerated renderer).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
export VG_RES_DIR=${VG_RES_DIR:-$PWD/$build/res} SDL_AUDIODRIVER=dummy
export VG_SERVICE_URL=${VG_SERVICE_URL:-http://127.0.0.1:9}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for script in tests/e2e/*.script; do
  name=$(basename "$script" .script)
  mkdir -p "$out/$name"
  /usr/bin/time -f "$name: %e s wall, %M kB peak RSS" \
    "$build/host/desktop/vanityglow" --headless --script "$script" --out "$out/$name" \
    --data-dir "$out/$name/data" --language en --country US >/dev/null
done
bench="$build/bench/bench_game_screens"
SDL_VIDEODRIVER=dummy "$bench" --benchmark_filter='ScreenView|Frame'
SDL_VIDEODRIVER=dummy VG_E2E_SCRIPT=tests/e2e/boy_partner.script "$bench" \
  --benchmark_filter=Playthrough
if command -v xvfb-run >/dev/null; then
  VG_BENCH_WINDOW=1 xvfb-run -a "$bench" --benchmark_filter='Frame'
fi
