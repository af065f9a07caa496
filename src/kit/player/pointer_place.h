// Where a point of the window falls on the game's 640 x 480 picture. Pure,
// so every size and scaling can be checked without a display.
#pragma once

#include "kit/player/picture_place.h"
#include "kit/player/window_size.h"

namespace kit {

struct PicturePoint {
  int x = 0, y = 0;  // clamped to the picture: 0..639, 0..479
  bool inside = false;
};

// A point in the window's own units (SDL's mouse coordinates, which a
// high-density display counts in points, not pixels) in a window of `points`
// that shows `pixels`, whose picture sits at `place` (in pixels).
PicturePoint WindowPointToPicture(int x, int y, WindowSize points, WindowSize pixels,
                                  const PicturePlace& place);

// A point in the window's pixels.
PicturePoint PixelToPicture(int x, int y, const PicturePlace& place);

// A touch's place as the touch screen tells it: 0 to 1 across the window.
PicturePoint TouchToPicture(float x, float y, WindowSize pixels, const PicturePlace& place);

// The same in the window's pixels, for the touch controls beside the picture.
int TouchToPixel(float at, int size);

}  // namespace kit
