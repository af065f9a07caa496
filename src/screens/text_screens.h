// The screens that are text only: game clear, game over, how to play.
#pragma once

#include "kit/kit.h"
#include "main/keyboard.h"
#include "screens/scene.h"

namespace sr {

// Enter ends the program: winning is the way out of the game.
BlockResult RunGameClear(kit::Kit& kit, const Keyboard& keyboard);
// Enter goes back to the menu.
void RunGameOver(kit::Kit& kit, const Keyboard& keyboard, Scene& scene);
// Backspace goes back to the menu.
void RunHowToPlay(kit::Kit& kit, const Keyboard& keyboard, Scene& scene);

}  // namespace sr
