#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy over the sources of the engine, the game, the
# hosts and the service (not the tests), in parallel, from a build's compile commands.
# Any finding fails. Usage: tools/tidy.sh [build folder, default build] [jobs, default nproc]
# Run after a build: its dependency record says what each source includes, and a source
# found clean with the same inputs before is not checked again (VG_TIDY_NO_CACHE=1 checks all).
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
# Without ninja's dependency record every source is checked (tools/tidy-cache.py).
if [ "${VG_TIDY_NO_CACHE:-0}" != 1 ] && command -v ninja >/dev/null && [ -f "$build/.ninja_deps" ]; then
  mapfile -t checked < <(python3 tools/tidy-cache.py stale "$build" "$logs/keys.json" "${sources[@]}")
else
  checked=("${sources[@]}")
fi
# Each source writes a log of its own, so parallel findings do not interleave; those with
# none are listed as clean.
printf '%s\n' "${checked[@]}" | sed '/^$/d' | xargs -r -n 1 -P "$jobs" sh -c \
  'out=$(mktemp -p "$1" batch.XXXXXX); clang-tidy -p "$0" --quiet "$2" >"$out" 2>&1 || exit 1
   grep -q -E ": (warning|error): " "$out" || echo "$2" >>"$1/clean"' "$build" "$logs" ||
  status=$?
if [ -f "$logs/keys.json" ] && [ -f "$logs/clean" ]; then
  mapfile -t clean < "$logs/clean"
  python3 tools/tidy-cache.py clean "$logs/keys.json" "${clean[@]}"
fi
log="$logs/all"
cat "$logs"/batch.* >"$log" 2>/dev/null || true
# Keep the findings and their notes, drop clang-tidy's "N warnings generated" chatter.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Error while processing' "$log" || true
if [ "$status" -ne 0 ] || grep -q -E ': (warning|error): ' "$log"; then
  echo "tidy: findings in the ${#sources[@]} sources above" >&2
  exit 1
fi
echo "tidy: no findings in ${#sources[@]} sources ($(printf '%s\n' "${checked[@]}" | sed '/^$/d' | wc -l) checked, the others unchanged since a clean check)"
