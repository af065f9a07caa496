// The stage scrolls left by itself; the player walks and is pushed along by
// the screen's left edge.
#pragma once

#include "kit/kit.h"
#include "shared/input.h"
#include "stage/round_state.h"
#include "stage/stage.h"

namespace sr {

void HorizontalStep(const Stage& stage, RoundState& round, const Input& input);

// At truncated coordinates, after the vertical step.
void DrawPlayer(kit::Kit& kit, const RoundState& round, int imgPlayer);

}  // namespace sr
