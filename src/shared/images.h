#pragma once

#include <array>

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

struct ImageFile {
  const char* name;
  int Images::*handle;
};

// The seven pictures the game loads, in load order.
inline constexpr std::array<ImageFile, 7> kImageFiles = {{
    {"hito.png", &Images::imgPlayer},
    {"kusa.png", &Images::imgGrass},
    {"dai.png", &Images::imgPlatform},
    {"ti.png", &Images::imgGround},
    {"ana.png", &Images::imgHole},
    {"toge.png", &Images::imgSpike},
    {"もじすくろーる.png", &Images::imgTitle},
}};

}  // namespace sr
