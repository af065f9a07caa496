// The stage the game ships with, built into the program from
// stages/shipped.stage, so that the game plays without its files.
#pragma once

#include "stage/stage.h"

namespace sr {

// Read once, on first use.
const Stage& ShippedStage();

}  // namespace sr
