#!/usr/bin/env bash
# Reads a ctest log and fails when a test was skipped (or not run) unless it is listed as
# optional: a skipped test proves nothing, so a quiet skip must not pass for green.
# Usage: check-skips.sh [--stage STAGE] CTEST_LOG [OPTIONAL_LIST]
# OPTIONAL_LIST lines: a test name, a tab, and why it may be skipped ('#' starts a comment).
# NAME@STAGE instead of NAME allows the skip in that stage only (STAGE: plain, sanitize);
# without --stage the stage is plain.
set -euo pipefail
stage=plain
if [ "${1:-}" = "--stage" ]; then
  stage=${2:?--stage needs a name}
  shift 2
fi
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
  why=${reason[$name@$stage]:-${reason[$name]:-}}
  if [ -n "$why" ]; then
    echo "skipped (optional in the $stage stage): $name: $why"
  else
    echo "skipped in the $stage stage, and not optional there: $name" >&2
    bad=1
  fi
done
exit $bad
