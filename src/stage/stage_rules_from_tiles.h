// The rule that lays a stage's tables over its tiles, for a new stage, and
// the check that says where a stage's own tables keep other bounds.
//
// With x1..x2 the stage x a run of cells covers (x2 its right edge) and a
// player 32 pixels wide whose left edge is worldX:
// - a platform is a run of platform cells in row 7; the player overlaps it at
//   (x1 - 32, x2). Over that span a ground jump lands on it from above, is
//   held under it, and a platform jump re-lands on it. Everywhere else (the
//   closed spans between, and beyond, the platforms) a ground jump arms a
//   landing, a platform jump drops to the ground and a player on a platform
//   walks off;
// - a high platform is a run of high platform cells in row 6, and the same
//   rule lays its own spans (high-land, high-head-room, high-re-land) over
//   (x1 - 32, x2) and high-walk-off around them. A ground jump arms its
//   landings only clear of both kinds; a stage with none has no high spans;
// - a hole is a run of hole cells in the grass row (row 12); the player sinks
//   at (x1, x2 - 32), its whole width inside;
// - spikes: each run of spike cells in a row, joined with the same run in the
//   rows below it, is one zone over the positions where the player overlaps
//   the block by more than an edge: (x1 - 32, x2) by (y1 - 32, y2), the top
//   0 for a block that begins in row 0;
// - the goal line is 32 left of the first goal column's left edge;
// - the scroll ends when the stage's last 640 pixels fill the screen.
#pragma once

#include <string>
#include <vector>

#include "stage/stage.h"

namespace sr {

// The tables the rule above lays over `stage`'s tiles (its own tables are
// not read). A stage with no goal cell gets its goal line at the right end.
StageRules RulesFromTiles(const Stage& stage);

// Where the stage's tables and its tiles disagree, one line each; none when
// they agree. Warnings, not faults: a stage may keep bounds of its own.
std::vector<std::string> TablesAgainstTiles(const Stage& stage);

}  // namespace sr
