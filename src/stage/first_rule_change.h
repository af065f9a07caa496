// Where two versions of a stage first play differently. The rules compare
// the player's left edge with the stage's tables, and a pass reads them only
// at the left edge it moves to, so a round that has never come as far as the
// first table entry one version has and the other lacks plays the same on
// both: what was found about it on one holds on the other.
#pragma once

#include "stage/stage.h"

namespace sr {

// The least stage x at which a table entry, the goal, the scroll's end or
// the stage's width of one differs from the other's; infinity when their
// rules are the same.
float FirstRuleChange(const Stage& a, const Stage& b);

}  // namespace sr
