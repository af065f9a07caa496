// One pass of the play screen, the one place that orders its steps.
#pragma once

#include <functional>

#include "kit/kit.h"
#include "shared/images.h"
#include "shared/input.h"
#include "shared/scene.h"
#include "stage/round_state.h"

namespace sr {

// Where a play pass draws: the kit and the loaded pictures.
struct StageView {
  kit::Kit& kit;
  const Images& images;
  // Drawn over the stage and under the player, when set.
  std::function<void()> underPlayer = {};
};

// Stage, horizontal step, vertical step, player, round end, in this order.
// Without a view the same rules run and nothing is drawn (route finder,
// benchmarks).
void RunPlayPass(RoundState& round, const Input& input, Scene& scene,
                 const StageView* view = nullptr);

}  // namespace sr
