// How the hero looks in a pass when motion is on: which way he faces and
// which of his pictures shows. Chosen from the round and the keys after the
// rules have run, and read by no rule.
#pragma once

#include "shared/input.h"
#include "stage/round_state.h"

namespace sr {

enum class HeroFacing { Right, Left };
enum class HeroPose { Stand, Run1, Run2, Run3, Run4, Jump, Fall };

struct HeroLook {
  HeroFacing facing = HeroFacing::Right;
  HeroPose pose = HeroPose::Stand;
  // Passes walked on the ground or a platform since he last stood or flew.
  int stride = 0;
  friend bool operator==(const HeroLook&, const HeroLook&) = default;
};

// Passes each picture of the run cycle shows: four pictures, 12 a second.
inline constexpr int kStridePasses = 5;

// The look after a pass that took the round from `start` to `moved` with
// `input`. He faces the way a walking key alone takes him (both or none
// leave him as he was, so the scroll carrying him never turns him); on the
// ground or a platform he runs while walking and stands otherwise; in the
// air he shows the jump pose while rising and the fall pose while coming
// down (and sinking into a hole).
HeroLook NextHeroLook(const HeroLook& last, const RoundState& start, const RoundState& moved,
                      const Input& input);

}  // namespace sr
