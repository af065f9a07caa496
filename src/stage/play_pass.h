// One pass of the play screen, the one place that orders its steps.
#pragma once

#include <functional>

#include "kit/kit.h"
#include "shared/images.h"
#include "shared/input.h"
#include "shared/scene.h"
#include "stage/round_end.h"
#include "stage/round_state.h"
#include "stage/stage.h"

namespace sr {

// Where a play pass draws: the kit and the loaded pictures.
struct StageView {
  kit::Kit& kit;
  const Images& images;
  // Drawn over the stage and under the player, when set.
  std::function<void()> underPlayer = {};
  // Draws the player instead of the still picture, when set; given the
  // round as it stands after the vertical step.
  std::function<void(const RoundState&)> drawPlayer = {};
};

// What happened to the player in one play pass, for those who follow the
// round from outside (the sound effects). The moves are those of the
// movement steps, before the round end; a pass that ends the round still
// reports them.
struct PlayPassResult {
  bool jumped = false;  // took off from the ground or a platform
  bool landed = false;  // came down on a platform
  bool sank = false;    // started to sink below the ground, into a hole
  RoundEnd end = RoundEnd::None;
  friend bool operator==(const PlayPassResult&, const PlayPassResult&) = default;
};

// Stage, horizontal step, vertical step, player, round end, in this order.
// Without a view the same rules run and nothing is drawn (route finder,
// benchmarks).
PlayPassResult RunPlayPass(const Stage& stage, RoundState& round, const Input& input, Scene& scene,
                           const StageView* view = nullptr);

}  // namespace sr
