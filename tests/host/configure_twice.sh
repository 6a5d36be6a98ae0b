#!/usr/bin/env bash
# A second configure with nothing changed must leave every file that the build reads as it
# was: a file written afresh on each configure makes every later build recompile and relink.
# usage: configure_twice.sh SOURCE_DIR
set -euo pipefail
src=$1
scratch=$(mktemp -d /tmp/vg-configure-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
configure() { cmake -S "$src" -B "$scratch" -G Ninja >"$scratch/configure.log" 2>&1; }
# The build's inputs that exist before anything is built: the ones configure wrote.
stamps() {
  ninja -C "$scratch" -t inputs all | while read -r input; do
    case $input in /*) path=$input ;; *) path=$scratch/$input ;; esac
    case $path in "$scratch"/*) if [ -f "$path" ]; then stat -c '%n %.9Y' "$path"; fi ;; esac
  done | sort
}
configure
stamps >"$scratch/first.txt"
[ -s "$scratch/first.txt" ] || { echo "no generated inputs found: the check sees nothing"; exit 1; }
sleep 1
configure
stamps >"$scratch/second.txt"
if ! diff "$scratch/first.txt" "$scratch/second.txt"; then
  echo "configure rewrote the build inputs above"
  exit 1
fi
echo "configured twice; $(wc -l <"$scratch/first.txt") generated inputs unchanged"
