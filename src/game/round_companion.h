// Something that runs beside the player's round, pass for pass, and may draw
// under the player: the ghost is one. The game knows only this hook; whoever
// starts the game (the program, a test) sets it from outside the loop.
#pragma once

#include "kit/kit.h"

namespace sr {

class RoundCompanion {
 public:
  virtual ~RoundCompanion() = default;
  // Called in every play pass before the player's own: firstPass is true in
  // the round's first pass.
  virtual void Step(bool firstPass) = 0;
  // Draws under the player, after the stage; nothing when it has nothing to
  // show.
  virtual void DrawUnderPlayer(kit::Kit& kit, int imgPlayer) const = 0;
};

}  // namespace sr
