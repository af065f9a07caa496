// Spikes, falling out of the screen and the goal decide the round.
#pragma once

#include "shared/scene.h"
#include "stage/round_state.h"
#include "stage/stage.h"

namespace sr {

// What ended the round in a pass, if anything.
enum class RoundEnd {
  None,
  Spikes,  // the player overlaps a spike zone
  Fell,    // below the bottom of the screen, through a hole
  Goal,    // standing on the ground past the goal line
};

// What ends the round where the player stands now. A position that meets a
// hazard and the goal together counts as won; spikes count before a fall.
RoundEnd RoundEndAt(const Stage& stage, const RoundState& round);

// Last step of a play pass. When the round ends, switches `scene` and resets
// the round so the next one starts afresh. Returns what ended it.
RoundEnd RoundEndStep(const Stage& stage, RoundState& round, Scene& scene);

}  // namespace sr
