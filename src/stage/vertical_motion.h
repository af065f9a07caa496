// Jumps, platforms, falls and hole drops: the player's height, once per pass.
#pragma once

#include "main/keyboard.h"
#include "stage/round_state.h"

namespace sr {

void VerticalStep(RoundState& round, const Keyboard& keyboard);

}  // namespace sr
