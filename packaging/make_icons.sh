#!/usr/bin/env bash
# Rebuilds the menu icons from the hero's picture, pixel for pixel (no
# smoothing), for the sizes where the 32 x 32 art scales by a whole number.
# Run after changing assets/hito.png and commit the result; the package test
# fails while the icons and the hero differ.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 64 128; do
  convert assets/hito.png -filter point -resize "${size}x${size}" -strip \
    "packaging/icons/scroll-runner-${size}.png"
done
