#include "stage/jump_arc.h"

#include <cmath>

namespace sr {

float JumpLift(std::int32_t tick) {
  // One rounding per operation: the landing rules test the arc's height for
  // exact equality with the ground, so the order here is part of the game.
  double angle = static_cast<double>(tick) * 0.013089969375;
  angle = angle * 3.0;
  const float sine = static_cast<float>(std::sin(angle));
  return sine * 200.0f;
}

}  // namespace sr
