// The cells a stage picture is made of: 15 rows of 32-pixel cells, one
// screen high. Only drawn; no rule reads them (stage/stage.h).
#pragma once

#include <cstdint>

namespace sr {

enum TileKind : std::int32_t {
  Empty = 0,
  Ground = 1,
  Grass = 2,
  Platform = 3,
  HighPlatform = 4,  // drawn as a platform, one row higher
  // Only the picture of a hole: sinking is decided by holeSpans, so moving one means changing
  // both.
  Hole = 5,
  Spike = 6,
  Goal = 7,
};

inline constexpr int kStageRows = 15;
inline constexpr int kCellSize = 32;

}  // namespace sr
