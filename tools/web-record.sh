#!/usr/bin/env bash
# Records which resource files each screen reads, by playing the end-to-end scripts, the
# scripted demo and host/web/record/ in the desktop host (VG_FILE_LOG), into
# host/web/file-use.tsv: the web build packs the files by the screen that first needs them,
# in the order a child meets them.
#   tools/web-record.sh [OUT]     after a native build (build/host/desktop/vanityglow)
#   tools/web-record.sh --check   fails when host/web/file-use.tsv is not what play reads now
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${VG_DESKTOP_EXE:-$root/build/host/desktop/vanityglow}
res=${VG_RES_DIR:-$root/build/res}
committed=$root/host/web/file-use.tsv
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
out=${1:-$committed}
[ -x "$exe" ] || { echo "web-record.sh: no desktop host at $exe (cmake --build build --target vanityglow assets)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
[ "$check" -eq 1 ] && out=$scratch/now.tsv
# The ordinary play-throughs first: their order is the order the packs stream in.
# (demo/*.script are parts of demo.script that start mid-game.)
# host/web/record/ holds play that only the record needs (every language from the title).
scripts=("$root"/tests/e2e/*.script "$root"/host/desktop/demo.script "$root"/host/web/record/*.script)
: > "$scratch/all.tsv"
for s in "${scripts[@]}"; do
  name=$(basename "$s" .script)
  mkdir -p "$scratch/$name"
  VG_FILE_LOG="$scratch/$name.tsv" VG_RES_DIR="$res" VG_WRITABLE_DIR="$scratch/$name/data" \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$exe" --headless --script "$s" --out "$scratch/$name" --language en --country US \
      > "$scratch/$name.out" 2>&1 || echo "web-record.sh: $name ended with $? (its reads are kept)" >&2
  cat "$scratch/$name.tsv" >> "$scratch/all.tsv"
done
# First sighting of each line wins: the order stays the play order.
{
  echo "# screen	file	how (found: looked up; bytes: read whole by game code). Made by tools/web-record.sh."
  awk '!seen[$0]++' "$scratch/all.tsv"
} > "$out"
echo "web-record.sh: $(grep -vc '^#' "$out") reads of $(cut -f2 "$out" | grep -v '^#' | sort -u | wc -l) files into $out"
if [ "$check" -eq 1 ]; then
  if ! diff -u "$committed" "$out" > "$scratch/diff"; then
    head -40 "$scratch/diff" >&2
    echo "web-record.sh: host/web/file-use.tsv is out of date; run tools/web-record.sh and commit it" >&2
    exit 1
  fi
  echo "web-record.sh: host/web/file-use.tsv matches what play reads"
fi
