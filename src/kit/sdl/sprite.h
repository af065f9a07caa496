// A texture with its size, as the kit draws images and texts.
#pragma once

#include <SDL2/SDL.h>

namespace kit {

struct Sprite {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

}  // namespace kit
