// Motion, drawing only: the hero's run cycle, jump pose and facing; on a
// loss, a beat in the loss's hold (game/loss_hold.h) in which the hero
// falls out of the picture under one soft flash; and a fade from black
// into each new screen. It changes no pass of the game and nothing a
// record holds, so a record made with it on plays and verifies the same
// with it off.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "kit/kit.h"
#include "stage/round_state.h"

namespace sr {

// The beat on a loss: the hold's picture redrawn in each of its passes.
// Frame 0 is the losing pass itself, 1 to kLossHoldFrames the hold's.
inline constexpr int kFlashRiseFrames = 3;
inline constexpr int kFlashFallFrames = 9;
// The white over the picture at the flash's height, out of 255: on any
// colour it lifts the relative luminance by less than 0.08, under the 0.1
// that makes a change a flash at all.
inline constexpr int kFlashPeakAlpha = 40;
// One flash a second at the most, however fast losses follow one another.
inline constexpr std::uint64_t kFramesBetweenFlashes = 60;
// Passes the fade into a new screen takes.
inline constexpr int kFadeFrames = 12;

// The flash's white, out of 255, in frame `frame` of the beat.
int FlashAlpha(int frame);

// How far below where he lost the hero is drawn in frame `frame` of the
// beat: a small hop, then a fall out of the picture. A hero who fell into
// a hole only goes on falling.
int BeatDrop(int frame, bool fellInHole);

// The hero as motion draws him after a play pass from `start` to `moved`:
// his look follows the pass (stage/hero_pose.h).
void DrawMovingHero(kit::Kit& kit, Game& game, const RoundState& start, const RoundState& moved);

// The hero in the round as it stands, as the last pass showed him: the
// still picture with motion off, his last look with it on.
void DrawHeroAsShown(kit::Kit& kit, const Game& game, const RoundState& round);

// Whether the loss noted now gets the flash: never where the platform asks
// for less motion, and only a second or more after the last one began.
// Notes the flash when it does.
bool TakeFlash(Game& game);

// After each pass of the loop: starts and draws the fade, and draws the
// beat's first frame over the pass that lost the round. `held` says the pass
// belonged to a held menu or a loss's hold. Draws nothing with motion off.
void FinishMotionPass(kit::Kit& kit, Game& game, bool held);

}  // namespace sr
