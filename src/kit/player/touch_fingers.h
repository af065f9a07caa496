// The fingers on a touch screen and what each holds: a touch control, or a
// place on the picture. Several fingers count at once (hold right and tap
// jump); a thumb slid from left, right or jump onto another of them lets go
// of the first, while back and pause keep the finger that pressed them.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/player/touch_layout.h"

namespace kit {

class TouchFingers {
 public:
  struct Touch {
    std::int64_t id = 0;
    TouchButton button = TouchButton::None;  // None: on the picture
    int x = 0, y = 0;                        // in the window's pixels
  };

  // A finger came down at (x, y); what it holds is taken from the layout.
  void Down(std::int64_t id, int x, int y, const TouchLayout& layout);
  void Moved(std::int64_t id, int x, int y, const TouchLayout& layout);
  void Up(std::int64_t id);
  void Clear() { touches_.clear(); }

  // Some finger holds the button.
  bool Holds(TouchButton button) const;
  // Every finger, in the order they came down.
  const std::vector<Touch>& Touches() const { return touches_; }

 private:
  std::vector<Touch> touches_;
};

}  // namespace kit
