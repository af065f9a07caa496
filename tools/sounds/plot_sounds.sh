#!/usr/bin/env bash
# Draws each WAV file of a folder as a waveform picture, to look at the
# effects without listening: plot_sounds.sh [SOUNDS_DIR] [OUT_DIR]
# (default: assets/sounds and a new temporary folder). One 800 x 200 PNG per
# file: the loudest and quietest sample in each column, grey lines at the
# top, middle and bottom (full scale), a tick every 100 ms.
set -euo pipefail
cd "$(dirname "$0")/../.."
sounds="${1:-assets/sounds}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
width=800 height=200
for wav in "$sounds"/*.wav; do
  name=$(basename "$wav" .wav)
  # 16-bit mono at 22050 Hz after the 44-byte header, as make-sounds writes.
  od -An -v -t d2 -j 44 "$wav" | awk -v w="$width" -v h="$height" -v rate=22050 '
    { for (i = 1; i <= NF; ++i) s[n++] = $i }
    END {
      per = n / w; if (per < 1) per = 1
      printf "viewbox 0 0 %d %d\nfill black\nrectangle 0 0 %d %d\n", w, h, w, h
      printf "stroke gray40\nline 0 %d %d %d\nline 0 0 %d 0\nline 0 %d %d %d\n", h / 2, w, h / 2, w, h - 1, w, h - 1
      for (t = 0; t * rate / 10 < n; ++t) { x = int(t * rate / 10 / per); printf "line %d %d %d %d\n", x, h - 8, x, h - 1 }
      printf "stroke lime\n"
      for (x = 0; x < w && x * per < n; ++x) {
        lo = 32767; hi = -32768
        for (i = int(x * per); i < int((x + 1) * per) && i < n; ++i) { if (s[i] < lo) lo = s[i]; if (s[i] > hi) hi = s[i] }
        printf "line %d %d %d %d\n", x, (1 - hi / 32768) * h / 2, x, (1 - lo / 32768) * h / 2
      }
    }' >"$out/$name.mvg"
  convert -size "${width}x${height}" "mvg:$out/$name.mvg" "$out/$name.png"
  rm "$out/$name.mvg"
done
echo "$out"
