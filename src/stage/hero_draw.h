// The hero drawn as motion shows him: his one picture cut into the body and
// the two legs, the legs moved for each pose, the whole mirrored when he
// faces left. Standing and facing right he is the picture as it is.
#pragma once

#include "kit/kit.h"
#include "stage/hero_pose.h"

namespace sr {

// Top-left at (x, y), as the still picture would be.
void DrawHero(kit::Kit& kit, int x, int y, int imgPlayer, const HeroLook& look);

}  // namespace sr
