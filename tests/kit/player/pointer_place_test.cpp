#include "kit/player/pointer_place.h"

#include <gtest/gtest.h>

#include <limits>

namespace kit {
namespace {

using settings::Scaling;

// A point of the window on the picture, for every way the picture sits:
// filling the window, enlarged by a whole factor with borders, fitted with
// a smooth last step, and on a display that counts the mouse in points.
TEST(PointerPlace, WindowPointsFallOnThePicture) {
  const struct {
    const char* what;
    WindowSize points, pixels;
    Scaling scaling;
    int x, y;
    PicturePoint expected;  // x, y, inside
  } cases[] = {
      {"1x, top-left", {640, 480}, {640, 480}, Scaling::Integer, 0, 0, {0, 0, true}},
      {"1x, bottom-right", {640, 480}, {640, 480}, Scaling::Integer, 639, 479, {639, 479, true}},
      {"2x letterboxed, picture's corner",
       {1920, 1080},
       {1920, 1080},
       Scaling::Integer,
       320,
       60,
       {0, 0, true}},
      {"2x letterboxed, middle",
       {1920, 1080},
       {1920, 1080},
       Scaling::Integer,
       960,
       540,
       {320, 240, true}},
      {"2x letterboxed, last pixel",
       {1920, 1080},
       {1920, 1080},
       Scaling::Integer,
       1599,
       1019,
       {639, 479, true}},
      {"2x, a pixel left of the picture",
       {1920, 1080},
       {1920, 1080},
       Scaling::Integer,
       319,
       500,
       {0, 220, false}},
      {"2x, right of the picture",
       {1920, 1080},
       {1920, 1080},
       Scaling::Integer,
       1600,
       540,
       {639, 240, false}},
      {"2x, above the picture",
       {1920, 1080},
       {1920, 1080},
       Scaling::Integer,
       960,
       59,
       {320, 0, false}},
      {"fitted 2.25x, middle",
       {1920, 1080},
       {1920, 1080},
       Scaling::Fit,
       960,
       540,
       {320, 240, true}},
      {"fitted 2.25x, first column",
       {1920, 1080},
       {1920, 1080},
       Scaling::Fit,
       242,
       0,
       {0, 0, true}},
      {"fitted 2.25x, second column",
       {1920, 1080},
       {1920, 1080},
       Scaling::Fit,
       243,
       0,
       {1, 0, true}},
      {"fitted in a tall window", {640, 960}, {640, 960}, Scaling::Fit, 320, 240, {320, 0, true}},
      {"points at half the pixels",
       {960, 540},
       {1920, 1080},
       Scaling::Integer,
       480,
       270,
       {320, 240, true}},
      {"off the window", {640, 480}, {640, 480}, Scaling::Integer, -5, 900, {0, 479, false}},
  };
  for (const auto& c : cases) {
    const PicturePlace place = PlacePicture(c.pixels.width, c.pixels.height, c.scaling);
    const PicturePoint got = WindowPointToPicture(c.x, c.y, c.points, c.pixels, place);
    EXPECT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_EQ(got.y, c.expected.y) << c.what;
    EXPECT_EQ(got.inside, c.expected.inside) << c.what;
  }
}

TEST(PointerPlace, ATouchTakesTheWindowsPixelsFirst) {
  const WindowSize window{1920, 1080};
  const PicturePlace place = PlacePicture(1920, 1080, Scaling::Integer);
  const PicturePoint middle = TouchToPicture(0.5f, 0.5f, window, place);
  EXPECT_TRUE(middle.inside);
  EXPECT_EQ(middle.x, 320);
  EXPECT_EQ(middle.y, 240);
  EXPECT_FALSE(TouchToPicture(0.0f, 0.5f, window, place).inside);  // the border beside it
  // The far edge is the last pixel, never one past it; nonsense is the corner.
  EXPECT_EQ(TouchToPixel(1.0f, 1920), 1919);
  EXPECT_EQ(TouchToPixel(-3.0f, 1920), 0);
  EXPECT_EQ(TouchToPixel(std::numeric_limits<float>::quiet_NaN(), 1920), 0);
  EXPECT_FALSE(WindowPointToPicture(5, 5, {0, 0}, window, place).inside);
}

}  // namespace
}  // namespace kit
