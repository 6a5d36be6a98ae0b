#!/usr/bin/env bash
# Measures the built sounds with ffmpeg's ebur128 and astats filters and checks the goals:
# effects within +-2 dB of one another (by their loudest 400 ms, since most are shorter than
# the 0.4 s integrated loudness needs), the music a few dB under them, no true peak above
# -1 dBTP, background music of at least a minute that ends quietly (no click at the loop).
#   tools/measure/sound_levels.sh [resource tree]     (default: build/res)
# Exit status 1 when a goal is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
res=${1:-$root/build/res}
command -v ffmpeg >/dev/null || { echo "sound_levels: ffmpeg is not installed" >&2; exit 2; }

meter() {  # file -> "loudest-momentary integrated true-peak rms seconds"
  ffmpeg -nostdin -nostats -hide_banner -i "$1" \
    -af astats=measure_perchannel=none,apad=pad_dur=0.5,ebur128=peak=true \
    -f null - 2>&1 | awk '
      / M: *-?[0-9]/ { for (i = 1; i <= NF; ++i) if ($i == "M:") { m = $(i + 1) + 0; if (!seen || m > best) best = m; seen = 1 } }
      /Integrated loudness:/ { integ = 1 } integ && /^ *I:/ { i_lufs = $2; integ = 0 }
      /True peak:/ { tp = 1 } tp && /Peak:/ { peak = $2; tp = 0 }
      /RMS level dB:/ { rms = $NF }
      /Duration:/ { split($2, d, /[:,]/); secs = d[1] * 3600 + d[2] * 60 + d[3] }
      END { printf "%.1f %.1f %.1f %.1f %.2f\n", best, i_lufs, peak, rms, secs }'
}

tail_peak() {  # peak level (dBFS) of the last 20 ms of the decoded file
  ffmpeg -nostdin -nostats -hide_banner -i "$1" -af areverse,atrim=end=0.02,astats=measure_perchannel=none \
    -f null - 2>&1 | awk '/Peak level dB:/ { p = $NF } END { print p }'
}

fail=0
printf '%-28s %9s %9s %9s %9s %7s\n' file "max M" "I LUFS" "TP dBTP" "RMS dB" seconds
effects=()
while read -r name _ recipe _; do
  [ "$recipe" = sound ] || continue
  read -r m i tp rms secs < <(meter "$res/$name")
  printf '%-28s %9s %9s %9s %9s %7s\n' "$name" "$m" "$i" "$tp" "$rms" "$secs"
  if awk -v t="$tp" 'BEGIN { exit !(t > -1.0) }'; then
    echo "  true peak above -1 dBTP"; fail=1
  fi
  if [ "$name" = sound/bg.mp3 ]; then
    music_i=$i music_secs=$secs
  else
    effects+=("$m")
  fi
done < <(grep -v '^#' "$root/assets/manifest.txt" | awk 'NF >= 2 { print $1, "x", $2, "y" }')

read -r lo hi mid < <(printf '%s\n' "${effects[@]}" | sort -g | awk '
  NR == 1 { lo = $1 } { hi = $1; v[NR] = $1 } END { printf "%s %s %.1f\n", lo, hi, (lo + hi) / 2 }')
under=$(awk -v e="$mid" -v m="$music_i" 'BEGIN { printf "%.1f", e - m }')
seam=$(tail_peak "$res/sound/bg.mp3")
echo "effects: loudest 400 ms from $lo to $hi LUFS (middle $mid)"
echo "music: $music_i LUFS integrated, $under dB under the effects, $music_secs s, last 20 ms peak $seam dBFS"
awk -v lo="$lo" -v hi="$hi" 'BEGIN { exit !(hi - lo > 4.0) }' && { echo "  effects spread over more than 4 dB"; fail=1; }
awk -v u="$under" 'BEGIN { exit !(u < 2.0 || u > 8.0) }' && { echo "  music not 2-8 dB under the effects"; fail=1; }
awk -v s="$music_secs" 'BEGIN { exit !(s < 60) }' && { echo "  music shorter than a minute"; fail=1; }
awk -v p="$seam" 'BEGIN { exit !(p > -40) }' && { echo "  music still sounding at its end: the loop clicks"; fail=1; }
exit $fail
