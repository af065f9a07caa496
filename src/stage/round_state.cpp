#include "stage/round_state.h"

namespace sr {

void ResetRound(RoundState& round) {
  // jumpLift is scratch, worked out afresh before every use.
  const float jumpLift = round.jumpLift;
  round = kRoundStart;
  round.jumpLift = jumpLift;
}

}  // namespace sr
