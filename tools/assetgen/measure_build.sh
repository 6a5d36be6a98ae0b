#!/usr/bin/env bash
# Times the asset build: once from scratch into a temporary tree, once with nothing changed.
# Usage: tools/assetgen/measure_build.sh <path to vg_assetgen> [jobs]
set -euo pipefail
gen=${1:?path to vg_assetgen}
jobs=${2:-2}
src=$(cd "$(dirname "$0")/../../assets" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() { "$gen" --src "$src" --out "$tmp/res" --contact "$tmp/contact" --hashes "$tmp/hashes" --jobs "$jobs"; }
start=$(date +%s.%N); run >/dev/null; mid=$(date +%s.%N); run >/dev/null; end=$(date +%s.%N)
printf 'from scratch: %.1f s (%s jobs)\nnothing changed: %.2f s\n' \
  "$(echo "$mid - $start" | bc)" "$jobs" "$(echo "$end - $mid" | bc)"
