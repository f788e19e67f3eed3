#!/usr/bin/env bash
# Photos as phones and cameras make them, in whole processes: the saver shows a theme of one
# photo on a 1920 x 1080 screen, headless, and ends. Net of what a theme of one small photo
# takes (start-up, ending), a photo of 108 MP (12000 x 9000) and one of 200 MP (16320 x 12240)
# are each to be shown within 1 s, with the saver's peak memory under 300 MB. A 12 MP photo
# (4000 x 3000) is set against vipsthumbnail making a picture of the same file to the same
# size, each net of its start-up (target: at most 0.5).
# Prints "large_photo <name>: ..." and "ratio <name> <value>".
set -euo pipefail
build=${1:-build-bench}
saver="$build/saver/Lumivista"
maker="$build/bench/lv_bench_theme"
if [ ! -x "$saver" ] || [ ! -x "$maker" ] || [ ! -x /usr/bin/time ]; then
  echo "large photos: $saver, $maker or /usr/bin/time is missing; not measured"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(cd "$(dirname "$0")" && pwd)/peer_timing.sh"
photos="${TMPDIR:-/tmp}/lv_large_photos"
mkdir -p "$photos"

title=$(sed -n 's/^LV_THEME_TITLE:INTERNAL=//p' "$build/CMakeCache.txt")
# Makes the theme of one photo in $work/<name> and prints the saver's command to show it.
theme_of() {
  local name=$1 photo=$2 dir="$work/$1"
  mkdir -p "$dir/program"
  "$maker" "$dir/program/$title.dat" "$title" 1 "$dir/pictures" "$photo"
  cp "$saver" "$dir/program/$title.scr"
  echo "$dir"
}
show() {
  local dir=$1
  shift
  env LUMIVISTA_ROOT="$dir/root" LUMIVISTA_DISPLAY=headless LUMIVISTA_SCREEN=1920x1080 \
    LUMIVISTA_CLOCK=virtual LUMIVISTA_QUIT_AFTER=1 SDL_AUDIODRIVER=dummy "$@" \
    "$dir/program/$title.scr" /s
}

declare -A shown peak
for spec in small:96x64 12mp:4000x3000 108mp:12000x9000 200mp:16320x12240; do
  name=${spec%%:*}
  size=${spec#*:}
  photo="$photos/$name.jpg"
  "$maker" --photo "${size%x*}" "${size#*x}" "$photo"
  dir=$(theme_of "$name" "$photo")
  shown[$name]=$(median_ms show "$dir")
  peak[$name]=$(show "$dir" /usr/bin/time -f '%M' 2>&1 >/dev/null | tail -n 1)
  if show "$dir" 2>&1 | grep -q 'too large'; then
    echo "large_photo $name: NOT SHOWN"
  fi
done
for name in 12mp 108mp 200mp; do
  net=$(awk -v t="${shown[$name]}" -v s="${shown[small]}" 'BEGIN { d = t - s; if (d < 0) d = 0; printf "%.1f", d }')
  echo "large_photo $name: ${shown[$name]} ms, net ${net} ms, peak $((${peak[$name]} / 1024)) MB"
  if [ "$name" != 12mp ]; then
    awk -v n="$name" -v d="$net" 'BEGIN { printf "ratio large_photo_%s_vs_1s %.3f\n", n, d / 1000 }'
    awk -v n="$name" -v m="${peak[$name]}" \
      'BEGIN { printf "ratio large_photo_%s_peak_vs_300mb %.3f\n", n, m / 1024 / 300 }'
  fi
done

if command -v vipsthumbnail >/dev/null; then
  export VIPS_CONCURRENCY=1
  thumb_base=$(median_ms vipsthumbnail "$photos/small.jpg" -s 96x64 -o "$work/small_out.v")
  thumb=$(median_ms vipsthumbnail "$photos/12mp.jpg" -s 1920x1080 -o "$work/thumb.v")
  ours=$(awk -v t="${shown[12mp]}" -v s="${shown[small]}" 'BEGIN { d = t - s; if (d < 0.1) d = 0.1; print d }')
  awk -v o="$ours" -v t="$thumb" -v b="$thumb_base" \
    'BEGIN { p = t - b; if (p < 0.1) p = 0.1; printf "ratio saver_12mp_slide_vs_vipsthumbnail %.3f\n", o / p }'
else
  echo "large photos: vipsthumbnail not installed"
fi
