// Hold on loss: when a round is lost, the window keeps its last play picture
// for half a second with what ended it marked (the spike cells or the hole),
// before GAME OVER. As in a pause, no pass of the game runs during the hold
// and a record holds nothing of it, so the game plays the same with the hold
// on or off. Keys pressed meanwhile wait for the first pass after it; a pause
// or options request made during it is dropped. With motion on every loss
// is held so, for motion's beat (game/motion.h), the mark only when hold on
// loss is on too.
#pragma once

#include "game/game.h"
#include "kit/kit.h"
#include "stage/loss_spot.h"

namespace sr {

// Half a second of displayed frames.
inline constexpr int kLossHoldFrames = 30;

// The mark's outer colour, drawn nowhere else in the game.
inline constexpr kit::Color kLossMarkColor = kit::MakeColor(255, 0, 0);

// Called after a play pass that started from `start`: when it lost the round
// and the player asked for the hold, the next pass starts it.
void NoteLoss(Game& game, const RoundState& start);

// Called at the start of every pass's screens: true when the pass belongs to
// the hold (the loop then runs nothing else). The first pass of a hold draws
// the losing pass's play picture again, without the GAME OVER that pass put
// over it, and the mark; the picture then stays until the hold ends.
bool RunLossHold(kit::Kit& kit, Game& game);

// The loss's beat with motion on, frame `frame` of it: the hold's picture
// with the hero hopping and falling out of it, under the flash when the loss
// has one (game/motion.h). Frame 0 is drawn over the losing pass itself, so
// that GAME OVER waits for the beat's end.
void DrawLossBeat(kit::Kit& kit, const Game& game, int frame);

// A box outline around the spot, with the stage at scrollX: red outside,
// white inside, so it shows over any tile.
void DrawLossMark(kit::Kit& kit, const LossSpot& spot, float scrollX);

}  // namespace sr
