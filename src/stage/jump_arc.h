#pragma once

#include <cstdint>

namespace sr {

// Lift of the jump arc for counter value `tick` (0 to 360): 200 x sin(tick x pi/240 x 3),
// the angle and sine in double, the sine rounded to float before the
// multiplication. Rises to 200 at 40 and is back near 0 at 80.
float JumpLift(std::int32_t tick);

}  // namespace sr
