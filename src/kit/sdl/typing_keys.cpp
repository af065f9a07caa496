/*
 * Tells character keys from the others by runs of SDL's scan codes.
 */
#include "kit/sdl/typing_keys.h"

#include <SDL2/SDL_scancode.h>

namespace kit {

bool TypesText(int scanCode) {
  const auto in = [scanCode](SDL_Scancode first, SDL_Scancode last) {
    return scanCode >= first && scanCode <= last;
  };
  // Enter, Escape, Backspace and Tab lie between 0 and Space, keypad Enter between plus and 1:
  // joining the runs would include them.
  return in(SDL_SCANCODE_A, SDL_SCANCODE_0) || in(SDL_SCANCODE_SPACE, SDL_SCANCODE_SLASH) ||
         in(SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_KP_PLUS) ||
         in(SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_PERIOD) || scanCode == SDL_SCANCODE_NONUSBACKSLASH ||
         scanCode == SDL_SCANCODE_INTERNATIONAL1 || scanCode == SDL_SCANCODE_INTERNATIONAL3;
}

}  // namespace kit
