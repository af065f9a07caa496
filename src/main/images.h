#pragma once

namespace sr {

// Image handles, loaded once at start-up; -1 means the picture is missing and
// simply not drawn.
struct Images {
  int imgPlayer = -1;
  int imgGrass = -1;
  int imgPlatform = -1;
  int imgGround = -1;
  int imgHole = -1;
  int imgSpike = -1;
  int imgTitle = -1;
};

}  // namespace sr
