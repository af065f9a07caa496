// The window's icon: a small picture made from the hero. Desktops carry an
// icon in one request to the display, and a large picture sent as it stands
// can be refused and end the game.
#pragma once

#include <SDL2/SDL.h>

namespace kit {

inline constexpr int kMaxIconSide = 256;

struct IconSize {
  int width;
  int height;
};

// The picture's own size where it fits in kMaxIconSide a side, else scaled
// down to fit with its shape kept (never under 1 pixel a side).
IconSize IconSizeFor(int width, int height);

// A new ARGB surface of IconSizeFor(picture), or nullptr when SDL cannot
// make one. The picture itself is left as it is.
SDL_Surface* MakeWindowIcon(SDL_Surface* picture);

}  // namespace kit
