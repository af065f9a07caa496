// The screens that are text only: game clear, game over, how to play.
#pragma once

#include "kit/kit.h"
#include "shared/input.h"
#include "shared/scene.h"

namespace sr {

// Enter ends the program: winning is the way out of the game.
BlockResult RunGameClear(kit::Kit& kit, const Input& input);
// Enter goes back to the menu.
void RunGameOver(kit::Kit& kit, const Input& input, Scene& scene);
// Backspace goes back to the menu.
void RunHowToPlay(kit::Kit& kit, const Input& input, Scene& scene);

}  // namespace sr
