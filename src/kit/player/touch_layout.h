// Where the touch controls go in a window of any size: left and right under
// the left thumb, jump under the right, with back and pause in a strip
// above them. Beside the picture where the window leaves a column at each
// side (landscape), below it where it leaves room there (portrait), and
// otherwise over the picture's lower corners, drawn see-through. Buttons
// meet without gaps and none is smaller than the least side asked for.
// Pure, so every layout can be checked without a display.
#pragma once

#include <array>

#include "kit/player/picture_place.h"
#include "kit/player/window_size.h"

namespace kit {

enum class TouchButton : int { Left, Right, Jump, Back, Pause, None };
inline constexpr int kTouchButtonCount = 5;

struct TouchBox {
  TouchButton button = TouchButton::None;
  int x = 0, y = 0, width = 0, height = 0;  // in the window's pixels
  bool Holds(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

struct TouchLayout {
  std::array<TouchBox, kTouchButtonCount> boxes{};  // in TouchButton's order
  bool overPicture = false;                         // drawn see-through over the stage
};

// `leastSide`: a button's least width and height in pixels (about 14 mm).
TouchLayout LayOutTouchControls(WindowSize window, const PicturePlace& place, int leastSide);

// The button under a point of the window, or None.
TouchButton TouchButtonAt(const TouchLayout& layout, int x, int y);

// The least side for a display of so many pixels an inch: 14 mm, with 96
// taken for a display that tells none or nonsense.
int LeastTouchSide(float dotsPerInch);

}  // namespace kit
