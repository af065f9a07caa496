// Jumps, platforms, falls and hole drops: the player's height, once per pass.
#pragma once

#include "shared/input.h"
#include "stage/round_state.h"
#include "stage/stage.h"

namespace sr {

void VerticalStep(const Stage& stage, RoundState& round, const Input& input);

}  // namespace sr
