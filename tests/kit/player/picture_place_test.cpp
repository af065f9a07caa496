#include "kit/player/picture_place.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(PicturePlace, WindowSizes) {
  const struct {
    int width, height;
    Scaling scaling;
    PicturePlace expected;  // x, y, width, height, factor
  } cases[] = {
      {640, 480, Scaling::Integer, {0, 0, 640, 480, 1}},
      {640, 480, Scaling::Fit, {0, 0, 640, 480, 1}},
      {1279, 959, Scaling::Integer, {319, 239, 640, 480, 1}},
      {1280, 960, Scaling::Integer, {0, 0, 1280, 960, 2}},
      {1920, 1080, Scaling::Integer, {320, 60, 1280, 960, 2}},  // full HD: 2x, black borders
      {1400, 1000, Scaling::Integer, {60, 20, 1280, 960, 2}},
      {3840, 2160, Scaling::Integer, {640, 120, 2560, 1920, 4}},  // 4K
      {1280, 800, Scaling::Integer, {320, 160, 640, 480, 1}},  // a handheld: whole factors waste...
      {1280, 800, Scaling::Fit, {107, 0, 1066, 800, 1}},       // ...so fit fills the height
      {1920, 1080, Scaling::Fit, {240, 0, 1440, 1080, 2}},
      {2000, 900, Scaling::Fit, {400, 0, 1200, 900, 1}},
      {700, 2000, Scaling::Fit, {0, 737, 700, 525, 1}},   // taller than wide
      {320, 240, Scaling::Integer, {0, 0, 320, 240, 1}},  // smaller than 1x: shrinks to fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const PicturePlace p = PlacePicture(c.width, c.height, c.scaling);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.factor, c.expected.factor);
  }
}

TEST(PicturePlace, FirstWindowFactor) {
  const struct {
    int width, height, factor;
  } cases[] = {
      {1920, 1080, 2}, {1024, 768, 1},  {640, 480, 1},   {800, 600, 1},
      {3840, 2160, 4}, {2560, 1440, 2}, {1920, 1040, 1},  // 90 % of 1040 is less than 960
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstWindowFactor(c.width, c.height), c.factor) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace kit
