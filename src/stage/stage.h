// One stage: its picture (15 rows of 32-pixel cells, any number of columns
// within the bounds) and the tables its rules read. The rules never consult
// the picture; the tables are laid out over it (stage/stage_rules_from_tiles.h
// says how), and a stage may keep bounds of its own on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/hazard_zone.h"
#include "stage/span.h"
#include "stage/stage_map.h"

namespace sr {

inline constexpr int kMinStageColumns = 20;  // one screen
inline constexpr int kMaxStageColumns = 2000;

// A ground jump lands on a platform where its span holds the player's left
// edge: from above only (while the player is below the platform's height) or
// at any height.
struct Landing {
  Span span;
  bool fromAboveOnly;
  friend bool operator==(const Landing&, const Landing&) = default;
};

// The stage coordinates the rules compare the player's left edge (worldX)
// and top edge with.
struct StageRules {
  std::vector<Span> clear;        // rising above 255 here arms a platform landing
  std::vector<Landing> landings;  // a ground jump lands on a platform
  std::vector<Span> headRoom;     // a ground jump is held under a platform
  std::vector<Span> reLanding;    // a platform jump comes down on a platform
  std::vector<Span> gapDrop;      // a platform jump drops to the ground
  std::vector<Span> walkOff;      // a player on a platform starts to fall
  // The same for high platforms, one cell higher (stand at 160, under side
  // 224); empty on a stage without them. A jump or a fall from a high
  // platform comes down on a platform where reLanding holds.
  std::vector<Landing> highLandings;  // a ground jump lands on a high platform
  std::vector<Span> highHeadRoom;     // a ground jump is held under a high platform
  std::vector<Span> highReLanding;    // a jump from a platform comes down on a high one
  std::vector<Span> highWalkOff;      // a player on a high platform starts to fall
  std::vector<Span> holes;            // a player on the ground sinks
  std::vector<HazardZone> zones;
  float goalX = 0.0f;      // standing on the ground with worldX above it wins
  float scrollEnd = 0.0f;  // the scroll stops at scrollX = -scrollEnd
  friend bool operator==(const StageRules&, const StageRules&) = default;
};

// Who made the stage and what it is called; no rule reads it.
struct StageHeader {
  std::string nameJa;
  std::string nameEn;
  std::string author;
  std::string notes;  // optional
  std::string tune;   // optional: the music the stage asks for
  friend bool operator==(const StageHeader&, const StageHeader&) = default;
};

// A cell that draws something, where it is.
struct DrawnCell {
  int row;
  int column;
  std::int32_t kind;
  friend bool operator==(const DrawnCell&, const DrawnCell&) = default;
};

struct Stage {
  StageHeader header;
  int columns = 0;
  std::vector<std::int32_t> cells;  // kStageRows x columns, row by row
  StageRules rules;
  // The non-empty cells in drawing order (row by row, each left to right),
  // worked out once from `cells` by FindDrawnCells: every pass draws them.
  std::vector<DrawnCell> drawn;

  void FindDrawnCells() {
    drawn.clear();
    for (int row = 0; row < kStageRows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (const std::int32_t kind = Cell(row, column); kind != Empty) {
          drawn.push_back({row, column, kind});
        }
      }
    }
  }

  std::int32_t Cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
  int Width() const { return columns * kCellSize; }
  friend bool operator==(const Stage&, const Stage&) = default;
};

}  // namespace sr
