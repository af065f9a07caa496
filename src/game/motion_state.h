// What the loop keeps for motion (the [display] motion setting): how the
// hero looked in the last play pass drawn, the fade between screens and
// when the last flash was. No pass of the game reads any of it.
#pragma once

#include <cstdint>
#include <optional>

#include "stage/hero_pose.h"

namespace sr {

struct MotionState {
  HeroLook hero;
  // The screen the last pass showed (game/motion.h, ScreenShown); -1 before
  // the first.
  int screen = -1;
  // Passes of the fade still to draw over the new screen.
  int fadeLeft = 0;
  // Passes of the loop run so far, held ones too: one displayed frame each.
  std::uint64_t frames = 0;
  // The frame in which the last flash began.
  std::optional<std::uint64_t> lastFlash;
};

}  // namespace sr
