#pragma once

namespace sr {

// Where the GAME OVER screen shows the bar of the stage's losses: on every
// stage but the built-in one (whose GAME OVER keeps its picture), on all, or
// on none.
enum class LossBarShown : int { Off = 0, NewStages = 1, Always = 2 };

}  // namespace sr
