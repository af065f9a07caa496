// Pausing a round: no pass of the game runs, the last picture stays with a
// small label over it, and the player may leave for the title menu.
#pragma once

#include "game/game.h"
#include "kit/kit.h"

namespace sr {

// Called in every pass after the kit's messages, before anything is drawn:
// true when the pass belongs to the pause (the loop then runs no screen).
// Pausing works in play only; the other screens ignore the pause key.
bool RunPause(kit::Kit& kit, Game& game);

// Back to the title menu as when the program starts: scene, menu, round and
// input record afresh; the images stay loaded.
void FreshStart(Game& game);

}  // namespace sr
