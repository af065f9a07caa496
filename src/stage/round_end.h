// Spikes, falling out of the screen and the goal decide the round.
#pragma once

#include "shared/scene.h"
#include "stage/round_state.h"

namespace sr {

// Last step of a play pass. When the round ends, switches `scene` and resets
// the round so the next one starts afresh. A pass that meets a hazard and
// the goal together counts as won.
void RoundEndStep(RoundState& round, Scene& scene);

}  // namespace sr
