// Which sound effects a pass calls for, read from the game record before and
// after it, and from what the round's pass reported: the rules and screens
// know nothing of sound, and a replay plays the same passes whether anyone
// listens or not.
#pragma once

#include <vector>

#include "game/game.h"
#include "kit/kit.h"

namespace sr {

// The effects of one pass that ran (the window was not closed), in the order
// they happened within it. `after.input` holds the keys the pass read and
// `after.playPass` what its play block did.
std::vector<kit::Sound> SoundCues(const Game& before, const Game& after);

}  // namespace sr
