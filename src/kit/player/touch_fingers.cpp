#include "kit/player/touch_fingers.h"

#include <algorithm>

namespace kit {
namespace {

// A control of a thumb's side that a sliding finger moves between.
bool Slides(TouchButton button) {
  return button == TouchButton::Left || button == TouchButton::Right || button == TouchButton::Jump;
}

}  // namespace

void TouchFingers::Down(std::int64_t id, int x, int y, const TouchLayout& layout) {
  Up(id);  // a finger the screen never lifted
  touches_.push_back(Touch{id, TouchButtonAt(layout, x, y), x, y});
}

void TouchFingers::Moved(std::int64_t id, int x, int y, const TouchLayout& layout) {
  for (Touch& touch : touches_) {
    if (touch.id != id) continue;
    touch.x = x;
    touch.y = y;
    const TouchButton now = TouchButtonAt(layout, x, y);
    if (Slides(touch.button) && Slides(now)) touch.button = now;
  }
}

void TouchFingers::Up(std::int64_t id) {
  std::erase_if(touches_, [id](const Touch& touch) { return touch.id == id; });
}

bool TouchFingers::Holds(TouchButton button) const {
  return std::any_of(touches_.begin(), touches_.end(),
                     [button](const Touch& touch) { return touch.button == button; });
}

}  // namespace kit
