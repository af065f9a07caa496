// Motion's beat on a loss, as numbers: the hero's hop and fall and the
// flash over the hold's picture (game/loss_hold.h draws them).
#pragma once

#include <cstdint>

#include "game/game.h"

namespace sr {

// The beat is the hold's picture redrawn in each of its passes: frame 0 is
// the losing pass itself, 1 to kLossHoldFrames the hold's. The flash rises
// over 3 of them and dims over 9.
inline constexpr int kFlashRiseFrames = 3;
inline constexpr int kFlashFallFrames = 9;
// The white over the picture at the flash's height, out of 255: on any
// colour it lifts the relative luminance by less than 0.08, under the 0.1
// that makes a change a flash at all.
inline constexpr int kFlashPeakAlpha = 40;
// One flash a second at the most, however fast losses follow one another.
inline constexpr std::uint64_t kFramesBetweenFlashes = 60;

// The flash's white, out of 255, in frame `frame` of the beat.
int FlashAlpha(int frame);

// How far below where he lost the hero is drawn in frame `frame` of the
// beat: a small hop, then a fall out of the picture. A hero who fell into
// a hole only goes on falling.
int BeatDrop(int frame, bool fellInHole);

// Whether the loss noted now gets the flash: never where the platform asks
// for less motion, and only a second or more after the last one began.
// Notes the flash when it does.
bool TakeFlash(Game& game);

}  // namespace sr
