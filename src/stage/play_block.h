#pragma once

#include "kit/kit.h"
#include "main/images.h"
#include "main/keyboard.h"
#include "screens/scene.h"
#include "stage/round_state.h"

namespace sr {

// One pass of the play screen: key snapshot, stage, horizontal step,
// vertical step, player, round end, in this order.
void RunPlayBlock(kit::Kit& kit, Keyboard& keyboard, RoundState& round, const Images& images,
                  Scene& scene);

}  // namespace sr
