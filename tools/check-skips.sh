#!/usr/bin/env bash
# Reads a ctest log and fails when a test was skipped (or not run) unless it is listed as
# optional: a skipped test proves nothing, so a quiet skip must not pass for green.
# Usage: check-skips.sh CTEST_LOG [OPTIONAL_LIST]
# OPTIONAL_LIST lines: a test name, a tab, and why it may be skipped ('#' starts a comment).
set -euo pipefail
log=$1
list=${2:-$(dirname "$0")/optional-tests.txt}
declare -A reason=()
if [ -f "$list" ]; then
  while IFS=$'\t' read -r name why; do
    [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
    reason[$name]=${why:-no reason given}
  done <"$list"
fi
mapfile -t skipped < <(sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*\*\*\*(Skipped|Not Run).*/\1/p' "$log" | sort -u)
bad=0
for name in "${skipped[@]}"; do
  if [ -n "${reason[$name]:-}" ]; then
    echo "skipped (optional): $name: ${reason[$name]}"
  else
    echo "skipped, and not optional: $name" >&2
    bad=1
  fi
done
exit $bad
