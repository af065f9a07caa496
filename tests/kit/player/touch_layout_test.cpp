#include "kit/player/touch_layout.h"

#include <gtest/gtest.h>

#include "kit/player/touch_fingers.h"

namespace kit {
namespace {

using settings::Scaling;

constexpr int kLeast = 54;  // 14 mm at 96 pixels an inch

struct LayoutCase {
  const char* what;
  WindowSize window;
  Scaling scaling;
  bool overPicture;
  // Each button's box, in TouchButton's order: x, y, width, height.
  std::array<std::array<int, 4>, kTouchButtonCount> boxes;
};

const LayoutCase kCases[] = {
    {"landscape, columns beside the picture",
     {1920, 1080},
     Scaling::Integer,
     false,
     {{{0, 108, 160, 972},
       {160, 108, 160, 972},
       {1600, 108, 320, 972},
       {0, 0, 320, 108},
       {1600, 0, 320, 108}}}},
    {"portrait, the room below the picture",
     {1080, 1920},
     Scaling::Fit,
     false,
     {{{0, 1419, 270, 501},
       {270, 1419, 270, 501},
       {540, 1419, 540, 501},
       {0, 1365, 540, 54},
       {540, 1365, 540, 54}}}},
    {"no room: over the picture's corners",
     {640, 480},
     Scaling::Integer,
     true,
     {{{0, 384, 96, 96},
       {96, 384, 96, 96},
       {448, 384, 192, 96},
       {0, 0, 54, 54},
       {586, 0, 54, 54}}}},
};

TEST(TouchLayout, ButtonsSitWhereTheThumbsRest) {
  for (const LayoutCase& c : kCases) {
    const PicturePlace place = PlacePicture(c.window.width, c.window.height, c.scaling);
    const TouchLayout layout = LayOutTouchControls(c.window, place, kLeast);
    EXPECT_EQ(layout.overPicture, c.overPicture) << c.what;
    for (int i = 0; i < kTouchButtonCount; ++i) {
      const TouchBox& box = layout.boxes[static_cast<std::size_t>(i)];
      const auto& want = c.boxes[static_cast<std::size_t>(i)];
      EXPECT_EQ(box.button, static_cast<TouchButton>(i)) << c.what << " " << i;
      EXPECT_EQ((std::array<int, 4>{box.x, box.y, box.width, box.height}), want)
          << c.what << " " << i;
      // Big enough for a thumb, and found at its own middle.
      EXPECT_GE(box.width, kLeast) << c.what << " " << i;
      EXPECT_GE(box.height, kLeast) << c.what << " " << i;
      EXPECT_EQ(TouchButtonAt(layout, box.x + box.width / 2, box.y + box.height / 2), box.button)
          << c.what << " " << i;
    }
  }
}

// Beside or below the picture, every pixel of the room is some button's: no
// gap between two buttons, none at the window's edge; the picture is none's.
TEST(TouchLayout, TheRoomLeftHasNoGaps) {
  for (const LayoutCase& c : kCases) {
    if (c.overPicture) continue;
    const PicturePlace place = PlacePicture(c.window.width, c.window.height, c.scaling);
    const TouchLayout layout = LayOutTouchControls(c.window, place, kLeast);
    int gaps = 0, onPicture = 0;
    for (int y = 0; y < c.window.height; y += 3) {
      for (int x = 0; x < c.window.width; x += 3) {
        const bool picture =
            x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        const TouchButton button = TouchButtonAt(layout, x, y);
        if (picture && button != TouchButton::None) ++onPicture;
        // The room is the columns beside the picture (landscape), or all
        // below it (portrait); the bands above and below the picture in
        // landscape, and above it in portrait, stay black.
        const bool landscape = c.window.width >= c.window.height;
        const bool room =
            landscape ? x < place.x || x >= place.x + place.width : y >= place.y + place.height;
        if (room && button == TouchButton::None) ++gaps;
      }
    }
    EXPECT_EQ(gaps, 0) << c.what;
    EXPECT_EQ(onPicture, 0) << c.what;
  }
  // Either side of a boundary is one button or the other.
  const PicturePlace place = PlacePicture(1920, 1080, Scaling::Integer);
  const TouchLayout layout = LayOutTouchControls({1920, 1080}, place, kLeast);
  EXPECT_EQ(TouchButtonAt(layout, 159, 500), TouchButton::Left);
  EXPECT_EQ(TouchButtonAt(layout, 160, 500), TouchButton::Right);
  EXPECT_EQ(TouchButtonAt(layout, 319, 500), TouchButton::Right);
  EXPECT_EQ(TouchButtonAt(layout, 320, 500), TouchButton::None);
  EXPECT_EQ(TouchButtonAt(layout, 100, 107), TouchButton::Back);
  EXPECT_EQ(TouchButtonAt(layout, 100, 108), TouchButton::Left);
  EXPECT_EQ(TouchButtonAt(layout, 1919, 1079), TouchButton::Jump);
  EXPECT_EQ(TouchButtonAt(layout, 1920, 1079), TouchButton::None);  // off the window
}

TEST(TouchLayout, TheLeastSideFollowsTheDisplaysDensity) {
  EXPECT_EQ(LeastTouchSide(96.0f), 53);
  EXPECT_EQ(LeastTouchSide(0.0f), 53);  // a display that tells none
  EXPECT_EQ(LeastTouchSide(10000.0f), 53);
  EXPECT_EQ(LeastTouchSide(192.0f), 106);
}

TEST(TouchFingers, SeveralFingersHoldAtOnceAndAThumbSlides) {
  const PicturePlace place = PlacePicture(1920, 1080, Scaling::Integer);
  const TouchLayout layout = LayOutTouchControls({1920, 1080}, place, kLeast);
  TouchFingers fingers;
  // Right held, jump tapped beside it.
  fingers.Down(1, 240, 600, layout);
  fingers.Down(2, 1760, 600, layout);
  EXPECT_TRUE(fingers.Holds(TouchButton::Right));
  EXPECT_TRUE(fingers.Holds(TouchButton::Jump));
  fingers.Up(2);
  EXPECT_TRUE(fingers.Holds(TouchButton::Right));
  EXPECT_FALSE(fingers.Holds(TouchButton::Jump));
  // The thumb slides onto left: right lets go.
  fingers.Moved(1, 80, 600, layout);
  EXPECT_TRUE(fingers.Holds(TouchButton::Left));
  EXPECT_FALSE(fingers.Holds(TouchButton::Right));
  // Slid off every button it keeps the last; onto the strip it slides not.
  fingers.Moved(1, 80, 20, layout);
  EXPECT_TRUE(fingers.Holds(TouchButton::Left));
  EXPECT_FALSE(fingers.Holds(TouchButton::Back));
  // Pause keeps the finger that pressed it; a finger on the picture holds
  // no button.
  fingers.Down(3, 1700, 50, layout);
  fingers.Moved(3, 1700, 600, layout);
  EXPECT_TRUE(fingers.Holds(TouchButton::Pause));
  EXPECT_FALSE(fingers.Holds(TouchButton::Jump));
  fingers.Down(4, 960, 540, layout);
  ASSERT_EQ(fingers.Touches().size(), 3u);
  EXPECT_EQ(fingers.Touches().back().button, TouchButton::None);
  // A finger the screen reports down twice is one finger.
  fingers.Down(4, 970, 540, layout);
  EXPECT_EQ(fingers.Touches().size(), 3u);
  fingers.Up(1);
  fingers.Up(3);
  EXPECT_FALSE(fingers.Holds(TouchButton::Left));
  EXPECT_FALSE(fingers.Holds(TouchButton::Pause));
}

}  // namespace
}  // namespace kit
