// What the window keeps to hold a lost round's last picture: no pass of the
// game reads it, so the game plays the same with the hold on or off.
#pragma once

#include "shared/input.h"
#include "stage/round_state.h"

namespace sr {

struct LossHold {
  // Set by the pass that lost the round: the hold starts with the next pass.
  bool due = false;
  // Passes of the hold still to come, one displayed frame each; 0 when none.
  int framesLeft = 0;
  // Motion is on: each pass of the hold draws the next frame of the loss's
  // beat (game/motion.h), with the flash or without.
  bool beat = false;
  bool flash = false;
  // The round as the losing pass took it over, and that pass's keys: what
  // ended the round is found again from them (stage/loss_spot.h).
  RoundState start;
  Input input;
};

}  // namespace sr
