// The kit's packed 0xAARRGGBB colour as SDL takes it.
#pragma once

#include <SDL2/SDL.h>

#include "kit/kit.h"

namespace kit {

inline SDL_Color ToSdlColor(Color color) {
  return SDL_Color{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                   static_cast<Uint8>(color), static_cast<Uint8>(color >> 24)};
}

}  // namespace kit
