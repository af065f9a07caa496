// The round's time as the player reads it: in the corner of the play screen,
// and this run's against the best on the GAME CLEAR screen.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "kit/kit.h"

namespace sr {

// Play passes as minutes, seconds and hundredths, "m:ss.cc", at 60 passes a
// second; the hundredths are cut, never rounded up.
std::string FormatRunTime(std::uint64_t passes);

// The time so far, in the top-right corner over the stage.
void DrawRoundTime(kit::Kit& kit, std::uint64_t passes);

// Under the GAME CLEAR text: this run's time, the best time, and "NEW BEST"
// when this run becomes the best (only a recorded run at full speed can). A
// round played slower has its speed beside its time: "TIME 0:41.68  (70% speed)".
void DrawClearTimes(kit::Kit& kit, const Game& game);

// The round's time in its corner, and the times at the goal, when the
// player asked for the timer.
void DrawTimerCorner(kit::Kit& kit, const Game& game);
void DrawTimerAtGoal(kit::Kit& kit, const Game& game);

}  // namespace sr
