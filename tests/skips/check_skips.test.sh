#!/usr/bin/env bash
# Table of ctest logs and optional lists, and what check-skips.sh must answer for each.
set -uo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'jni.JavaHost.Start\tneeds a JDK\n# a comment\nhost.window_under_xvfb@sanitize\tno display there\n' >"$dir/optional"
: >"$dir/none"
pass=' 1/3 Test #12: engine.Scheduler.Runs .............   Passed    0.01 sec'
skip=' 2/3 Test #40: jni.JavaHost.Start ...........***Skipped   0.00 sec'
other=' 3/3 Test #41: host.window_under_xvfb ........***Skipped   0.00 sec'
notrun=' 3/3 Test #42: e2e.Play ........***Not Run   0.00 sec'
cases=0
failures=0
# expect EXIT LIST TEXT LOG-LINE...: the exit code and a text the output must hold.
# STAGE in the environment names the stage (none: the default, plain).
expect() {
  local want=$1 list=$2 text=$3
  shift 3
  printf '%s\n' "$@" >"$dir/log"
  local out got stage=()
  [ -n "${STAGE:-}" ] && stage=(--stage "$STAGE")
  out=$("$check" "${stage[@]}" "$dir/log" "$dir/$list" 2>&1)
  got=$?
  cases=$((cases + 1))
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: want exit $want and '$text', got exit $got: $out"
    failures=$((failures + 1))
  fi
}
expect 0 none "" "$pass"
expect 1 none "not optional there: jni.JavaHost.Start" "$pass" "$skip"
expect 0 optional "jni.JavaHost.Start: needs a JDK" "$pass" "$skip"
expect 1 optional "not optional there: host.window_under_xvfb" "$skip" "$other"
expect 1 optional "not optional there: e2e.Play" "$notrun"
# A skip allowed in one stage only.
STAGE=sanitize expect 0 optional "host.window_under_xvfb: no display there" "$pass" "$other"
STAGE=plain expect 1 optional "not optional there: host.window_under_xvfb" "$other"
STAGE=sanitize expect 0 optional "jni.JavaHost.Start: needs a JDK" "$skip"
STAGE=sanitize expect 1 optional "not optional there: e2e.Play" "$notrun"
echo "$cases cases, $failures failed"
[ "$failures" -eq 0 ]
