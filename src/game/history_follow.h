// How the game's passes feed the player's history (game/play_history.h):
// what a pass did to the round, told the same way for a record played again
// and for the game in the window, and the GAME OVER bar it leads to.
#pragma once

#include "game/game.h"
#include "game/play_history.h"
#include "shared/scene.h"
#include "stage/round_state.h"

namespace sr {

// What the pass that began at sceneBefore with roundBefore did, told from
// the game after it (before GAME OVER or GAME CLEAR could leave).
RoundNews NewsOfPass(Scene sceneBefore, const RoundState& roundBefore, const Game& after);

// The game after a pass of its screens that began at sceneBefore with
// roundBefore: this session's history and the loss bar follow it, when the
// game keeps a history (game.extras.history).
void FollowHistory(Game& game, Scene sceneBefore, const RoundState& roundBefore);

// Whether the settings show the loss bar on the stage in play.
bool ShowsLossBar(const Game& game);

}  // namespace sr
