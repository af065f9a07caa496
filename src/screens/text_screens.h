// The screens that are text only: game clear, game over, how to play. Their
// prompts name the player's own keys; in Japanese with the keys the game
// ships with they read as they always have.
#pragma once

#include "kit/kit.h"
#include "shared/input.h"
#include "shared/player_choices.h"
#include "shared/scene.h"

namespace sr {

// Enter ends the program: winning is the way out of the game. Retry plays
// the round again.
BlockResult RunGameClear(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene);
// Enter goes back to the menu; retry plays the round again.
void RunGameOver(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene);
// Backspace goes back to the menu.
void RunHowToPlay(kit::Kit& kit, const Input& input, const Wording& words, Scene& scene);

}  // namespace sr
