/*
 * Splits a window into boxes for five touch buttons and finds which one a point falls on.
 * LayOutTouchControls measures the room around the picture and picks one of three layouts, each
 * filling a TouchLayout that TouchButtonAt then searches. Nothing is kept between calls, so a
 * window that changes size needs a new layout.
 */
#include "kit/player/touch_layout.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

TouchBox Box(TouchButton button, int x, int y, int width, int height) {
  // A negative size becomes 0, and a box of no size holds no point.
  return TouchBox{button, x, y, std::max(0, width), std::max(0, height)};
}

void Put(TouchLayout& layout, const TouchBox& box) {
  // The button's own value is the slot, so None must not be passed: its value, 5, is one past the
  // last box.
  layout.boxes[static_cast<std::size_t>(box.button)] = box;
}

// Columns at both sides: back over left and right, pause over jump.
TouchLayout Beside(WindowSize window, const PicturePlace& place, int least) {
  TouchLayout layout;
  const int leftWidth = place.x;
  const int rightX = place.x + place.width;
  // A fifth of the height, kept between one and two least sides: with least 53, a height of 400
  // gives 80 and a height of 1080 gives 106.
  const int strip = std::max(least, std::min(window.height / 5, 2 * least));
  const int rest = window.height - strip;
  Put(layout, Box(TouchButton::Back, 0, 0, leftWidth, strip));
  Put(layout, Box(TouchButton::Left, 0, strip, leftWidth / 2, rest));
  // Takes the odd pixel, so a column 201 wide splits into 100 and 101 with no gap.
  Put(layout, Box(TouchButton::Right, leftWidth / 2, strip, leftWidth - leftWidth / 2, rest));
  Put(layout, Box(TouchButton::Pause, rightX, 0, window.width - rightX, strip));
  Put(layout, Box(TouchButton::Jump, rightX, strip, window.width - rightX, rest));
  return layout;
}

// The room below the picture: a strip of back and pause, then left and
// right on the left half and jump on the right half.
TouchLayout Below(WindowSize window, const PicturePlace& place, int least) {
  TouchLayout layout;
  const int top = place.y + place.height;
  const int strip = least;
  const int rest = window.height - top - strip;
  const int half = window.width / 2;
  Put(layout, Box(TouchButton::Back, 0, top, half, strip));
  Put(layout, Box(TouchButton::Pause, half, top, window.width - half, strip));
  Put(layout, Box(TouchButton::Left, 0, top + strip, half / 2, rest));
  Put(layout, Box(TouchButton::Right, half / 2, top + strip, half - half / 2, rest));
  Put(layout, Box(TouchButton::Jump, half, top + strip, window.width - half, rest));
  return layout;
}

// No room beside the picture: its lower corners, and its upper ones for
// back and pause, as small as a thumb allows.
TouchLayout Over(const PicturePlace& place, int least) {
  TouchLayout layout;
  layout.overPicture = true;
  // A picture 480 high with least 53 gives 96; jump is then 192 wide, as much as left and right
  // together.
  const int side = std::max(least, place.height / 5);
  const int bottom = place.y + place.height - side;
  const int right = place.x + place.width;
  Put(layout, Box(TouchButton::Left, place.x, bottom, side, side));
  Put(layout, Box(TouchButton::Right, place.x + side, bottom, side, side));
  Put(layout, Box(TouchButton::Jump, right - 2 * side, bottom, 2 * side, side));
  Put(layout, Box(TouchButton::Back, place.x, place.y, least, least));
  Put(layout, Box(TouchButton::Pause, right - least, place.y, least, least));
  return layout;
}

}  // namespace

TouchLayout LayOutTouchControls(WindowSize window, const PicturePlace& place, int leastSide) {
  const int least = std::max(1, leastSide);
  const int leftRoom = place.x;
  const int rightRoom = window.width - place.x - place.width;
  const int belowRoom = window.height - place.y - place.height;
  // Two least sides each way, because left and right share one column and the strip sits above
  // them.
  if (std::min(leftRoom, rightRoom) >= 2 * least && window.height >= 2 * least) {
    return Beside(window, place, least);
  }
  // Left and right each get a quarter of the width here, hence four least sides.
  if (belowRoom >= 2 * least && window.width >= 4 * least) return Below(window, place, least);
  return Over(place, least);
}

TouchButton TouchButtonAt(const TouchLayout& layout, int x, int y) {
  for (const TouchBox& box : layout.boxes) {
    if (box.button != TouchButton::None && box.Holds(x, y)) return box.button;
  }
  return TouchButton::None;
}

int LeastTouchSide(float dotsPerInch) {
  const bool plausible =
      std::isfinite(dotsPerInch) && dotsPerInch >= 50.0f && dotsPerInch <= 800.0f;
  const float dpi = plausible ? dotsPerInch : 96.0f;
  const float inches = 14.0f / 25.4f;
  // Rounded up so that the side does not fall short of 14 mm: 96 dots an inch gives 52.9, so 53.
  return static_cast<int>(std::ceil(dpi * inches));
}

}  // namespace kit
