#!/usr/bin/env bash
# Plays a headless script of tools/screens/ and copies its screenshots into docs/screenshots.
# Usage: tools/screens/shoot.sh <build folder> <script name without .script>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?build folder}
name=${2:?script name}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
SDL_AUDIODRIVER=dummy "$build/host/desktop/vanityglow" --res "$build/res" --data-dir "$out/data" \
  --headless --script "$root/tools/screens/$name.script" --out "$out"
for f in "$out"/*.png; do cp "$f" "$root/docs/screenshots/"; done
