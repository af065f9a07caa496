/*
 * Fits a picture's size to the icon limit, then copies its pixels into a new surface of that size,
 * which the caller must free.
 */
#include "kit/sdl/window_icon.h"

#include <algorithm>
#include <cstdint>

namespace kit {

IconSize IconSizeFor(int width, int height) {
  const int longer = std::max(width, height);
  if (longer <= kMaxIconSide) return {width, height};
  // Whole-number arithmetic: the same icon on every machine.
  const auto scaled = [longer](int side) {
    // Multiplying first keeps the fraction, and 64 bits hold the product for any int side: 1024 x
    // 512 gives 256 x 128.
    const std::int64_t size = std::int64_t{side} * kMaxIconSide / longer;
    // A thin side can divide down to 0: for 1000 x 2, 2 * 256 / 1000 is 0, raised to 1.
    return static_cast<int>(std::max<std::int64_t>(size, 1));
  };
  return {scaled(width), scaled(height)};
}

SDL_Surface* MakeWindowIcon(SDL_Surface* picture) {
  const IconSize size = IconSizeFor(picture->w, picture->h);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return nullptr;
  // A straight copy, alpha and all, not blended over the empty icon.
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  const bool copied = size.width == picture->w && size.height == picture->h
                          ? SDL_BlitSurface(picture, nullptr, icon, nullptr) == 0
                          : SDL_BlitScaled(picture, nullptr, icon, nullptr) == 0;
  if (!copied) {
    SDL_FreeSurface(icon);
    return nullptr;
  }
  return icon;
}

}  // namespace kit
