#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy over the sources of the engine, the game, the
# hosts and the service (not the tests), in parallel, from a build's compile commands.
# Any finding fails. Usage: tools/tidy.sh [build folder, default build] [jobs, default nproc]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}
[ -f "$build/compile_commands.json" ] || {
  echo "tidy: $build/compile_commands.json is missing; configure the build first" >&2
  exit 2
}
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is missing" >&2; exit 2; }
root=$PWD
# Only what the build compiles: a source of a piece this build leaves out has no commands.
mapfile -t sources < <(git ls-files 'engine/*.cpp' 'game/*.cpp' 'host/*.cpp' 'server/*.cpp' |
  while read -r f; do grep -qF "\"$root/$f\"" "$build/compile_commands.json" && echo "$root/$f"; done)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
# Each batch writes a log of its own, so parallel findings do not interleave.
printf '%s\n' "${sources[@]}" | xargs -r -n 4 -P "$jobs" sh -c \
  'clang-tidy -p "$0" --quiet "$@" >"$(mktemp -p "'"$logs"'" batch.XXXXXX)" 2>&1' "$build" ||
  status=$?
log="$logs/all"
cat "$logs"/batch.* >"$log" 2>/dev/null || true
# Keep the findings and their notes, drop clang-tidy's "N warnings generated" chatter.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Error while processing' "$log" || true
if [ "$status" -ne 0 ] || grep -q -E ': (warning|error): ' "$log"; then
  echo "tidy: findings in the ${#sources[@]} sources above" >&2
  exit 1
fi
echo "tidy: no findings in ${#sources[@]} sources"
