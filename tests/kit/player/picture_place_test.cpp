#include "kit/player/picture_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kit {
namespace {

TEST(PicturePlace, WindowSizes) {
  const struct {
    int width, height;
    settings::Scaling scaling;
    PicturePlace expected;  // x, y, width, height, factor
  } cases[] = {
      {640, 480, settings::Scaling::Integer, {0, 0, 640, 480, 1}},
      {640, 480, settings::Scaling::Fit, {0, 0, 640, 480, 1}},
      {1279, 959, settings::Scaling::Integer, {319, 239, 640, 480, 1}},
      {1280, 960, settings::Scaling::Integer, {0, 0, 1280, 960, 2}},
      {1920,
       1080,
       settings::Scaling::Integer,
       {320, 60, 1280, 960, 2}},  // full HD: 2x, black borders
      {1400, 1000, settings::Scaling::Integer, {60, 20, 1280, 960, 2}},
      {3840, 2160, settings::Scaling::Integer, {640, 120, 2560, 1920, 4}},  // 4K
      {1280,
       800,
       settings::Scaling::Integer,
       {320, 160, 640, 480, 1}},  // a handheld: whole factors waste...
      {1280, 800, settings::Scaling::Fit, {107, 0, 1066, 800, 1}},  // ...so fit fills the height
      {1920, 1080, settings::Scaling::Fit, {240, 0, 1440, 1080, 2}},
      {2000, 900, settings::Scaling::Fit, {400, 0, 1200, 900, 1}},
      {700, 2000, settings::Scaling::Fit, {0, 737, 700, 525, 1}},  // taller than wide
      {320,
       240,
       settings::Scaling::Integer,
       {0, 0, 320, 240, 1}},  // smaller than 1x: shrinks to fit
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

// Windows of every shape, both scalings: the picture is centred (an odd
// pixel left over goes right or down), as large as it can be, and for
// Integer a whole multiple of 640 x 480 while one fits.
TEST(PicturePlace, TallAndWideWindowsBothScalings) {
  constexpr settings::Scaling I = settings::Scaling::Integer, F = settings::Scaling::Fit;
  const struct {
    const char* shape;
    int width, height;
    settings::Scaling scaling;
    PicturePlace expected;  // x, y, width, height, factor
  } cases[] = {
      // clang-format off
      {"exactly 4:3",        800,  600, I, {  80,   60,  640,  480, 1}},
      {"exactly 4:3",        800,  600, F, {   0,    0,  800,  600, 1}},
      {"exactly 4:3, 2x",   1280,  960, F, {   0,    0, 1280,  960, 2}},
      {"much wider",        3000,  600, I, {1180,   60,  640,  480, 1}},
      {"much wider",        3000,  600, F, {1100,    0,  800,  600, 1}},
      {"much taller",       1000, 4000, I, { 180, 1760,  640,  480, 1}},
      {"much taller",       1000, 4000, F, {   0, 1625, 1000,  750, 1}},
      {"odd, wide",         1921, 1081, I, { 320,   60, 1280,  960, 2}},
      {"odd, wide",         1921, 1081, F, { 240,    0, 1441, 1081, 2}},
      {"odd, tall",         1001,  751, I, { 180,  135,  640,  480, 1}},
      {"odd, tall",         1001,  751, F, {   0,    0, 1001,  750, 1}},
      {"1 px narrower",     1279,  960, I, { 319,  240,  640,  480, 1}},
      {"1 px narrower",     1279,  960, F, {   0,    0, 1279,  959, 1}},
      {"1 px shorter",      1280,  959, I, { 320,  239,  640,  480, 1}},
      {"1 px shorter",      1280,  959, F, {   1,    0, 1278,  959, 1}},
      {"1 px larger",        641,  481, I, {   0,    0,  640,  480, 1}},
      {"1 px larger",        641,  481, F, {   0,    0,  641,  480, 1}},
      {"below 1x",           639,  479, I, {   0,    0,  638,  479, 1}},
      {"below 1x, tall",     100,  500, F, {   0,  212,  100,   75, 1}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height) + (c.scaling == I ? " integer" : " fit"));
    const PicturePlace p = PlacePicture(c.width, c.height, c.scaling);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.factor, c.expected.factor);
  }
}

// The same rules over a sweep of sizes, without working out each answer.
TEST(PicturePlace, EverySizeIsCentredFilledAndWhole) {
  for (int width = 200; width <= 4000; width += 37) {
    for (int height = 150; height <= 3000; height += 29) {
      for (const settings::Scaling scaling : {settings::Scaling::Integer, settings::Scaling::Fit}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) +
                     (scaling == settings::Scaling::Integer ? " integer" : " fit"));
        const PicturePlace p = PlacePicture(width, height, scaling);
        // Inside, centred, with an odd pixel to the right and below.
        const int right = width - p.x - p.width;
        const int below = height - p.y - p.height;
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        ASSERT_TRUE(right == p.x || right == p.x + 1) << p.x << " and " << right;
        ASSERT_TRUE(below == p.y || below == p.y + 1) << p.y << " and " << below;
        const int whole = std::min(width / 640, height / 480);
        ASSERT_EQ(p.factor, std::max(1, whole));
        if (scaling == settings::Scaling::Integer && whole >= 1) {
          ASSERT_EQ(p.width, 640 * whole);
          ASSERT_EQ(p.height, 480 * whole);
        } else {
          // 4:3 to the pixel, touching two opposite edges.
          ASSERT_TRUE(p.width == width || p.height == height);
          ASSERT_LE(std::abs(p.width * 3 - p.height * 4), 3);
        }
      }
    }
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
