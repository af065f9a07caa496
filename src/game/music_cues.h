// The music follows the screens: the title's tune on the title and its menus,
// the stage's tune through its rounds (a retry asks for it again, and the
// kit keeps it going), held while the pause menu is over the round, and
// still at GAME CLEAR so that the clear sound stands alone. GAME OVER leaves
// it running. Asked for after each pass that was seen, held ones included;
// a practice's unseen passes ask for nothing.
#pragma once

#include "game/game.h"
#include "kit/kit.h"

namespace sr {

// The tune of a stage's rounds: the one its header names, or the meadow's
// when it names none this game has (the title's tune is the title's alone).
kit::Tune StageTune(const Stage& stage);

// Asks the kit for the music the pass calls for, from the game before and
// after it; after.music keeps what was asked.
void CueMusic(kit::Kit& kit, const Game& before, Game& after);

}  // namespace sr
