/*
 * Computes the loss beat frame by frame and limits how often it flashes.
 */
#include "game/loss_beat.h"

namespace sr {

int FlashAlpha(int frame) {
  if (frame <= 0) return 0;
  if (frame <= kFlashRiseFrames) return kFlashPeakAlpha * frame / kFlashRiseFrames;
  const int end = kFlashRiseFrames + kFlashFallFrames;
  if (frame >= end) return 0;
  return kFlashPeakAlpha * (end - frame) / kFlashFallFrames;
}

// Negative means higher: the hop peaks at -12 in frames 5 to 7, level again at 12.
int BeatDrop(int frame, bool fellInHole) {
  const int fall = frame * frame / 3;
  return fellInHole ? fall : fall - 4 * frame;
}

bool TakeFlash(Game& game) {
  MotionState& motion = game.motion;
  if (game.extras.reducedMotion) return false;
  // The running pass is not counted in frames yet.
  const std::uint64_t begins = motion.frames + 1;
  if (motion.lastFlash && begins - *motion.lastFlash < kFramesBetweenFlashes) return false;
  motion.lastFlash = begins;
  return true;
}

}  // namespace sr
