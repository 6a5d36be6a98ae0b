#!/usr/bin/env bash
# Screenshots of what a parent notices: the shipped demo played up to its first rewarded
# video, caught while the video loads, and on to the show stage, where a tap mirrors each
# character.
# Usage: tools/screens/look.sh <build folder>; writes docs/screenshots/look_*.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?build folder}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The demo's first locked item opens the video wait: shoot it before the video ends.
awk '{print} /^tapnode icon_dressup_girl_lianyiqun/ && !done {print "wait 0.3"; print "screenshot look_video_wait.png"; print "wait 0.2"; print "screenshot look_video_wait2.png"; done=1}
     /^screenshot beauty_makeup_done.png/ {print "screenshot look_blush.png"}
     /^screenshot show_boy.png/ {print "tapnode girl"; print "tapnode nan"; print "wait 0.3";
       print "screenshot look_mirror.png"; print "tapnode girl"; print "tapnode nan"; print "wait 0.3"}' \
  "$root/host/desktop/demo.script" >"$out/look.script"
SDL_AUDIODRIVER=dummy "$build/host/desktop/vanityglow" --res "$build/res" --data-dir "$out/data" \
  --headless --script "$out/look.script" --out "$out" >/dev/null
for f in look_video_wait.png look_blush.png show_boy.png look_mirror.png; do
  cp "$out/$f" "$root/docs/screenshots/$f"
done
