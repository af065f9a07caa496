// Jumps, platforms, falls and hole drops: the player's height, once per pass.
#pragma once

#include "shared/input.h"
#include "stage/round_state.h"

namespace sr {

void VerticalStep(RoundState& round, const Input& input);

}  // namespace sr
