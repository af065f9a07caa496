// The game keys held in a pass, in a small box in the top-left corner: for
// streams, and for seeing how a watched record was played.
#pragma once

#include "game/game.h"
#include "kit/kit.h"
#include "shared/input.h"

namespace sr {

// Every game key has its place in the box: white while held, grey when not,
// so the box keeps its shape from pass to pass.
void DrawHeldKeys(kit::Kit& kit, const Input& input);

// The box with `input`'s keys, when the player asked for it.
void DrawHeldKeysCorner(kit::Kit& kit, const Game& game, const Input& input);

}  // namespace sr
