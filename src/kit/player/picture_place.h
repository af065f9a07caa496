// Where the game's 640 x 480 picture goes in a window of any size. Pure, so
// every size can be checked without a display.
#pragma once

#include "settings/settings.h"

namespace kit {

struct PicturePlace {
  int x = 0, y = 0, width = 640, height = 480;  // in the window's pixels
  // The whole factor the picture is first enlarged by, nearest-neighbour;
  // when width differs from 640 * factor, one smooth step follows.
  int factor = 1;
};

// The largest whole factor that fits the window (at least 1, black borders
// around it), or for Scaling::Fit the largest 4:3 rectangle that fits.
// Centred either way.
PicturePlace PlacePicture(int windowWidth, int windowHeight, settings::Scaling scaling);

// The window's first size: the largest whole multiple of 640 x 480 inside
// 90 % of the desktop's usable area, at least 1.
int FirstWindowFactor(int usableWidth, int usableHeight);

}  // namespace kit
