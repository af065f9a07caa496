// The off-screen kit: the same renderer code as the window, read back pixel
// by pixel. Boxes, text cells, images and screenshots need no display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/sdl/sdl_kit.h"
#include "tests/kit/sdl/sdl_test_files.h"

namespace {

using kit::Color;
using kit_test::CountLines;
using kit_test::kBlack;
using kit_test::kWhite;
using kit_test::kYellow;
using kit_test::ReadBytes;
using kit_test::TempDir;
using kit_test::WithClaimedSize;
using kit_test::WithShortImageData;
using kit_test::WriteBytes;
using kit_test::WritePng;
using kit_test::WriteSolidPng;

class OffscreenKit : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::SdlKitOptions options;
    options.offscreen = true;
    options.imageDirs = {dir_ / "first", dir_ / "second"};
    std::filesystem::create_directories(dir_ / "first");
    std::filesystem::create_directories(dir_ / "second");
    kit_ = std::make_unique<kit::SdlKit>(options);
    ASSERT_EQ(kit_->InitKit(), 0) << kit_->LastError();
    ASSERT_EQ(kit_->ClearBackBuffer(), 0);
  }

  // Every pixel in [x1, x2) x [y1, y2) that is not black.
  std::vector<std::pair<int, int>> LitPixels(int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> lit;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (kit_->ReadPixel(x, y) != kBlack) lit.emplace_back(x, y);
    return lit;
  }

  TempDir dir_;
  std::unique_ptr<kit::SdlKit> kit_;
};

TEST_F(OffscreenKit, BoxesCoverHalfOpenRectangles) {
  using Points = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    Points inside;
    Points outside;
  };
  const Case cases[] = {
      {"32 x 32 at the origin",
       0,
       0,
       32,
       32,
       {{0, 0}, {31, 31}, {31, 0}},
       {{32, 0}, {0, 32}, {32, 32}}},
      {"past the bottom right",
       600,
       440,
       700,
       500,
       {{600, 440}, {639, 479}},
       {{599, 440}, {600, 439}}},
      {"past the top left", -10, -10, 5, 5, {{0, 0}, {4, 4}}, {{5, 5}, {5, 0}}},
      {"empty", 10, 10, 10, 20, {}, {{10, 10}, {9, 10}}},
      {"inside out", 20, 20, 10, 10, {}, {{15, 15}}},
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {{0, 0}, {639, 479}}, {}},
      {"far off screen", INT_MAX - 5, 0, INT_MAX, 10, {}, {{639, 5}}},
  };
  constexpr Color kColor = 0xFF123456;  // distinct channels catch a swapped order
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(kit_->ClearBackBuffer(), 0);
    EXPECT_EQ(kit_->DrawFilledBox(c.x1, c.y1, c.x2, c.y2, kColor), 0);
    for (auto [x, y] : c.inside) EXPECT_EQ(kit_->ReadPixel(x, y), kColor) << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_EQ(kit_->ReadPixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(OffscreenKit, TextCellsStartAtTheGivenPoint) {
  // The full block fills a whole cell, so it shows exactly where one lands.
  struct Case {
    const char* text;
    int blockX;  // left edge of the trailing block, from the text's x
  };
  const Case cases[] = {
      {"█", 0},
      {"A█", 8},    // half-width cells are 8 pixels
      {"あ█", 16},  // full-width cells are 16 pixels
      {"ゲームスタート█", 112},
      {"%s%n%d█", 48},  // drawn as it stands, never as a format
      {"※█", 16},       // full width as in a Japanese face, though the font draws it narrow
      {"\u3000█", 16},  // the ideographic space that lines up under it
  };
  constexpr int kX = 40, kY = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(kit_->ClearBackBuffer(), 0);
    ASSERT_EQ(kit_->DrawTextAt(kX, kY, kWhite, c.text), 0);
    const int left = kX + c.blockX;
    for (int y = kY; y < kY + 16; ++y) {
      EXPECT_EQ(kit_->ReadPixel(left, y), kWhite) << "row " << y;
      EXPECT_EQ(kit_->ReadPixel(left + 7, y), kWhite) << "row " << y;
      EXPECT_EQ(kit_->ReadPixel(left + 8, y), kBlack) << "row " << y;
    }
    // Nothing above or below the 16-pixel line.
    EXPECT_TRUE(LitPixels(0, kY - 8, 640, kY).empty());
    EXPECT_TRUE(LitPixels(0, kY + 16, 640, kY + 24).empty());
  }
}

TEST_F(OffscreenKit, TextIsCrispInItsOwnColour) {
  // The cache must keep the colour apart: the same text in two colours.
  ASSERT_EQ(kit_->DrawTextAt(0, 100, kYellow, "※台の上に乗ったとき"), 0);
  ASSERT_EQ(kit_->DrawTextAt(0, 200, kWhite, "※台の上に乗ったとき"), 0);
  ASSERT_EQ(kit_->DrawTextAt(0, 300, kYellow, "※台の上に乗ったとき"), 0);
  for (int top : {100, 200, 300}) {
    const Color expected = top == 200 ? kWhite : kYellow;
    const auto lit = LitPixels(0, top, 200, top + 16);
    EXPECT_GT(lit.size(), 100u);
    // No anti-aliasing: every lit pixel is exactly the text colour.
    for (auto [x, y] : lit) ASSERT_EQ(kit_->ReadPixel(x, y), expected) << x << "," << y;
  }
}

TEST_F(OffscreenKit, ImagesLoadInOrderAndDrawAtTheirOwnSize) {
  // 3 x 2 opaque red with a see-through top-left pixel.
  WritePng(dir_ / "second/hito.png", 3, 2,
           [](int x, int y) { return x == 0 && y == 0 ? 0x00FF0000u : 0xFFFF0000u; });
  WriteSolidPng(dir_ / "first/kusa.png", 5, 5, 0xFF0000FF);
  WriteSolidPng(dir_ / "second/kusa.png", 5, 5, 0xFFFFFFFF);  // shadowed by the first folder
  WriteSolidPng(dir_ / "second/もじすくろーる.png", 300, 40, 0xFF00FF00);

  testing::internal::CaptureStderr();
  EXPECT_EQ(kit_->LoadImageFile("hito.png"), 0);
  EXPECT_EQ(kit_->LoadImageFile("missing.png"), -1);  // takes no handle
  EXPECT_EQ(kit_->LoadImageFile("kusa.png"), 1);
  EXPECT_EQ(kit_->LoadImageFile("もじすくろーる.png"), 2);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log), 1) << log;
  EXPECT_NE(log.find("\"missing.png\""), std::string::npos) << log;
  EXPECT_NE(log.find("not found in: " + dir_ / "first/, " + dir_ / "second/"), std::string::npos)
      << log;

  constexpr Color kGrey = 0xFF808080;
  ASSERT_EQ(kit_->DrawFilledBox(0, 0, 640, 480, kGrey), 0);
  EXPECT_EQ(kit_->DrawImage(10, 10, 0), 0);
  EXPECT_EQ(kit_->ReadPixel(10, 10), kGrey);  // alpha kept
  EXPECT_EQ(kit_->ReadPixel(11, 10), 0xFFFF0000u);
  EXPECT_EQ(kit_->ReadPixel(12, 11), 0xFFFF0000u);
  EXPECT_EQ(kit_->ReadPixel(13, 10), kGrey);  // 3 wide
  EXPECT_EQ(kit_->ReadPixel(11, 12), kGrey);  // 2 high

  EXPECT_EQ(kit_->DrawImage(100, 100, 1), 0);
  EXPECT_EQ(kit_->ReadPixel(104, 104), 0xFF0000FFu);  // the first folder's copy

  EXPECT_EQ(kit_->DrawImage(500, 460, 2), 0);  // runs off the screen
  EXPECT_EQ(kit_->ReadPixel(639, 479), 0xFF00FF00u);
  EXPECT_EQ(kit_->DrawImage(INT_MAX, INT_MIN, 2), 0);
  EXPECT_EQ(kit_->DrawImage(-300, -40, 2), 0);

  for (int bad : {-1, 3, 1000}) EXPECT_EQ(kit_->DrawImage(200, 200, bad), -1) << bad;
  EXPECT_EQ(kit_->ReadPixel(200, 200), kGrey);
}

TEST_F(OffscreenKit, BadImageFilesFailWithOneLineEach) {
  WriteSolidPng(dir_ / "first/good.png", 8, 8, 0xFF00FF00);
  const std::vector<unsigned char> good = ReadBytes(dir_ / "first/good.png");
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* why;
  };
  const Case cases[] = {
      {"empty.png", {}, "empty file"},
      {"text.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, "not a PNG file"},
      {"truncated.png", std::vector<unsigned char>(good.begin(), good.begin() + 60),
       "truncated PNG file"},
      {"short-data.png", WithShortImageData(good), "PNG decoding error: Not enough image data"},
      // A small file whose header claims a picture of a gigabyte.
      {"huge.png", WithClaimedSize(good, 16384, 16384), "image too large: 16384x16384 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_ / "first" + "/" + c.name, c.bytes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(kit_->LoadImageFile(c.name), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log), 1) << log;
    EXPECT_EQ(log.rfind(std::string("scroll-runner: image \"") + c.name + "\" not loaded (", 0), 0u)
        << log;
    EXPECT_NE(log.find(c.why), std::string::npos) << log;
  }
  EXPECT_EQ(kit_->LoadImageFile("good.png"), 0);

  // Real pictures either side of the limit.
  WriteSolidPng(dir_ / "first/widest.png", 4096, 2, 0xFF0000FF);
  WriteSolidPng(dir_ / "first/too-wide.png", 4097, 2, 0xFF0000FF);
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit_->LoadImageFile("widest.png"), 1);
  EXPECT_EQ(kit_->LoadImageFile("too-wide.png"), -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log), 1) << log;
  EXPECT_NE(log.find("\"too-wide.png\" not loaded (" + dir_ / "first/too-wide.png" +
                     ": image too large: 4097x2 pixels, at most 4096 a side)"),
            std::string::npos)
      << log;
}

// Each picture within the limit a side, but together more than the kit
// keeps: the one past the whole allowance is refused before it is decoded.
TEST_F(OffscreenKit, BoundsTheMemoryOfAllImagesTogether) {
  WriteSolidPng(dir_ / "first/half.png", 4096, 2048, 0xFF0000FF);
  WriteSolidPng(dir_ / "first/small.png", 32, 32, 0xFF0000FF);
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit_->LoadImageFile("half.png"), 0);
  EXPECT_EQ(kit_->LoadImageFile("half.png"), 1);
  EXPECT_EQ(kit_->LoadImageFile("small.png"), -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log), 1) << log;
  EXPECT_NE(log.find("\"small.png\" not loaded (" + dir_ / "first/small.png" +
                     ": images too large together: 1024 more pixels, 0 left of 16777216)"),
            std::string::npos)
      << log;
}

TEST_F(OffscreenKit, SavesTheBackBufferAsPng) {
  ASSERT_EQ(kit_->DrawFilledBox(0, 0, 32, 32, 0xFF00C0FF), 0);
  ASSERT_EQ(kit_->DrawTextAt(100, 100, kYellow, "GAME OVER"), 0);
  const std::string path = dir_ / "shot.png";
  ASSERT_TRUE(kit_->SaveBackBufferPng(path.c_str()));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 480);
  for (auto [x, y] : {std::pair{0, 0}, {31, 31}, {32, 32}, {639, 479}, {100, 100}, {108, 108}}) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
    EXPECT_EQ(row[x], kit_->ReadPixel(x, y)) << x << "," << y;
  }
  SDL_FreeSurface(shot);
  EXPECT_FALSE(kit_->SaveBackBufferPng((dir_ / "no/such/folder/shot.png").c_str()));
}

}  // namespace
