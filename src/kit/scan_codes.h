// Translation from SDL's scan codes (USB usage positions) to the PC scan code
// set 1 numbering the game's key array uses (extended keys at 0x80 + code).
#pragma once

#include <cstdint>

#include "kit/kit.h"

namespace kit {

// Set 1 code of an SDL scan code, or 0 for keys the game's numbering lacks.
int Set1CodeOf(int sdlScanCode);

// Fills keys (kKeyCount entries, by set 1 code) from SDL's keyboard state
// array (sdlKeyCount entries, by SDL scan code): 1 while held, else 0.
void TranslateKeyboardState(const std::uint8_t* sdlState, int sdlKeyCount,
                            std::uint8_t keys[kKeyCount]);

}  // namespace kit
