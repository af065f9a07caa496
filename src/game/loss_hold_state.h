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
  // The round as the losing pass took it over, and that pass's keys: what
  // ended the round is found again from them (stage/loss_spot.h).
  RoundState start;
  Input input;
};

}  // namespace sr
