// What ended a lost round, and where, for the window to mark: a pure
// question about a pass, asked after it. No rule of the stage changes.
#pragma once

#include <optional>

#include "shared/input.h"
#include "stage/round_end.h"
#include "stage/round_state.h"
#include "stage/stage.h"

namespace sr {

// A box in stage pixels (x along the stage, y down the screen), [left, right)
// x [top, bottom): the spike cells the hero touched, or the hole it fell
// through, ground to the bottom of the screen.
struct LossSpot {
  RoundEnd end = RoundEnd::None;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const LossSpot&, const LossSpot&) = default;
};

// The round as a play pass from `start` with `input` leaves it just before
// its round end: where the hero was drawn in that pass, and what the round
// end judged.
RoundState MovedRound(const Stage& stage, const RoundState& start, const Input& input);

// The loss a round moved there ends in, judged as the round end judges it;
// nullopt when it is no loss.
std::optional<LossSpot> LossSpotAt(const Stage& stage, const RoundState& moved);

// The loss a play pass from `start` with `input` ends in.
std::optional<LossSpot> LossSpotOf(const Stage& stage, const RoundState& start, const Input& input);

}  // namespace sr
