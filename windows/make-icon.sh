#!/usr/bin/env bash
# Rebuilds windows/scroll-runner.ico, the game's icon on Windows, from the
# hero's picture: 32 x 32 as drawn, 64 and 256 scaled pixel for pixel,
# 16 shrunk. Run after changing assets/hito.png and commit the result (the
# build needs no ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert assets/hito.png -filter box -resize 16x16 -strip "$work/16.png"
for size in 32 64 256; do
  convert assets/hito.png -filter point -resize "${size}x${size}" -strip "$work/$size.png"
done
convert "$work"/{16,32,64,256}.png windows/scroll-runner.ico
