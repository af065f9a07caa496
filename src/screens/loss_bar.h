// The bar along the bottom of GAME OVER: the stage from its start to its
// end, where this round ended (yellow), where the stage's last lost rounds
// ended (red blocks, stacked where several ended close together), and the
// goal (white), with a line above it that says what the colours mean.
#pragma once

#include <deque>

#include "kit/kit.h"
#include "settings/language.h"

namespace sr {

// One loss's picture: the stage's length in pixels, its goal, where this
// round's hero ended (its left edge) and the earlier losses, oldest first.
struct LossBarPicture {
  int stageWidth = 0;
  float goalX = 0.0f;
  float reached = 0.0f;
  std::deque<float> earlier;
};

inline constexpr int kLossBarTrackTop = 464;
inline constexpr int kLossBarTrackBottom = 468;
inline constexpr int kLossBarCaptionY = 404;
// Earlier losses are counted in buckets of this many columns; a bucket's
// stack stops growing at kLossBarMostStacked.
inline constexpr int kLossBarBucket = 4;
inline constexpr int kLossBarMostStacked = 10;

// The picture's column (0 to 639) of stage x, the stage's width spread over
// the picture's: x truncated to a whole pixel, then scaled down; points
// before the start or past the end sit at the first or the last column.
int LossBarColumn(float x, int stageWidth);

void DrawLossBar(kit::Kit& kit, const LossBarPicture& picture, Language language);

}  // namespace sr
