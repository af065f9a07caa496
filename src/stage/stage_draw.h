#pragma once

#include "kit/kit.h"
#include "shared/images.h"
#include "stage/stage.h"

namespace sr {

// Draws every non-empty cell at the scroll offset, on screen or not: the kit
// clips. Row by row from the top, each row left to right (stage.drawn).
// Nothing when the kit's drawing is unseen.
void DrawStage(kit::Kit& kit, const Stage& stage, float scrollX, const Images& images);

}  // namespace sr
