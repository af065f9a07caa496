// Which physical keys press the game's seven keys.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/kit.h"

namespace kit {

// The game key an SDL scan code presses, or none for every other key.
std::optional<Key> GameKeyOf(int sdlScanCode);

// The game keys held in SDL's keyboard state array (sdlKeyCount entries,
// indexed by SDL scan code).
KeySet HeldGameKeys(const std::uint8_t* sdlState, int sdlKeyCount);

}  // namespace kit
