// Motion, drawing only: the hero's run cycle, jump pose and facing; on a
// loss, a beat in the loss's hold (game/loss_hold.h) in which the hero
// falls out of the picture under one soft flash; and a fade from black
// into each new screen. It changes no pass of the game and nothing a
// record holds, so a record made with it on plays and verifies the same
// with it off.
#pragma once

#include "game/game.h"
#include "kit/kit.h"
#include "stage/round_state.h"

namespace sr {

// Passes the fade into a new screen takes.
inline constexpr int kFadeFrames = 12;

// The hero as motion draws him after a play pass from `start` to `moved`:
// his look follows the pass (stage/hero_pose.h).
void DrawMovingHero(kit::Kit& kit, Game& game, const RoundState& start, const RoundState& moved);

// The hero in the round as it stands, as the last pass showed him: the
// still picture with motion off, his last look with it on.
void DrawHeroAsShown(kit::Kit& kit, const Game& game, const RoundState& round);

// After each pass of the loop: starts and draws the fade, and draws the
// beat's first frame over the pass that lost the round. `held` says the pass
// belonged to a held menu or a loss's hold. Draws nothing with motion off.
void FinishMotionPass(kit::Kit& kit, Game& game, bool held);

}  // namespace sr
