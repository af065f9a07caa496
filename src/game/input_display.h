// The game keys held in a pass, in a small box in the top-left corner: for
// streams, and for seeing how a watched record was played.
#pragma once

#include "kit/kit.h"
#include "shared/input.h"

namespace sr {

// Every game key has its place in the box: white while held, grey when not,
// so the box keeps its shape from pass to pass.
void DrawHeldKeys(kit::Kit& kit, const Input& input);

}  // namespace sr
