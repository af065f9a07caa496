// The window's icon is made small from the hero, whatever size the hero's
// picture has; a large one sent as it stands ends the game on X.
#include "kit/sdl/window_icon.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(WindowIcon, FitsInTheLargestIconSide) {
  struct Case {
    int width, height;
    int iconWidth, iconHeight;
  };
  const Case cases[] = {
      {32, 32, 32, 32},  {256, 256, 256, 256}, {257, 257, 256, 256}, {2048, 2048, 256, 256},
      {4096, 1, 256, 1}, {300, 100, 256, 85},  {100, 4096, 6, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const kit::IconSize size = kit::IconSizeFor(c.width, c.height);
    EXPECT_EQ(size.width, c.iconWidth);
    EXPECT_EQ(size.height, c.iconHeight);
  }
}

TEST(WindowIcon, IsANewSmallCopyOfThePicture) {
  SDL_Surface* hero = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(hero, nullptr);
  SDL_FillRect(hero, nullptr, 0x80FF0000);
  SDL_Surface* icon = kit::MakeWindowIcon(hero);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->w, 256);
  EXPECT_EQ(icon->h, 256);
  EXPECT_EQ(hero->w, 2048);
  const auto* pixels = static_cast<const Uint32*>(icon->pixels);
  EXPECT_EQ(pixels[0], 0x80FF0000u) << "alpha is kept, not blended";
  EXPECT_EQ(pixels[255 * icon->pitch / 4 + 255], 0x80FF0000u);
  SDL_FreeSurface(icon);
  SDL_FreeSurface(hero);
}

}  // namespace
