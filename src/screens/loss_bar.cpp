/*
 * Turns stage positions into screen columns and draws the loss bar from them. DrawLossBar passes
 * each position through LossBarColumn, so the marker, the blocks and the goal share one scale. It
 * paints from back to front: track, this round's marker, earlier losses, then the goal over them.
 */
#include "screens/loss_bar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

constexpr kit::Color kTrackColor = kit::MakeColor(96, 96, 96);
constexpr kit::Color kEarlierColor = kit::MakeColor(208, 64, 48);
constexpr int kBlockStep = 3;  // a block two pixels high, one apart
constexpr int kBuckets = kScreenWidth / kLossBarBucket;
// The marker rises 4 pixels above a full stack: 464 - 3 * 10 - 4 = 430.
constexpr int kMarkerTop = kLossBarTrackTop - kBlockStep * kLossBarMostStacked - 4;
constexpr int kMarkerBottom = kLossBarTrackBottom + 6;

}  // namespace

int LossBarColumn(float x, int stageWidth) {
  // Written as !(x > 0) so that a NaN also lands in column 0.
  if (stageWidth <= 0 || !(x > 0.0f)) return 0;
  const float widest = static_cast<float>(stageWidth);
  // Capped before the cast, since a float too large for the integer would be undefined.
  const std::int64_t whole = static_cast<std::int64_t>(std::min(x, widest));
  const std::int64_t column = whole * kScreenWidth / stageWidth;
  // x at the stage's very end scales to kScreenWidth itself, one past the last column.
  return static_cast<int>(std::min<std::int64_t>(column, kScreenWidth - 1));
}

void DrawLossBar(kit::Kit& kit, const LossBarPicture& picture, Language language) {
  const std::string caption =
      picture.earlier.empty()
          ? std::string(Text(language, TextId::LossBarFirst))
          : Text(language, TextId::LossBarEarlier, {std::to_string(picture.earlier.size())});
  DrawCentred(kit, kLossBarCaptionY, colorWhite, caption);
  kit.DrawFilledBox(0, kLossBarTrackTop, kScreenWidth, kLossBarTrackBottom, kTrackColor);
  // This round's line first: the earlier losses stacked where it ended show
  // over it.
  const int reached = LossBarColumn(picture.reached, picture.stageWidth);
  kit.DrawFilledBox(std::max(reached - 1, 0), kMarkerTop, std::min(reached + 2, kScreenWidth),
                    kMarkerBottom, colorYellow);

  std::array<int, kBuckets> stacked{};
  for (const float x : picture.earlier) {
    const int bucket = LossBarColumn(x, picture.stageWidth) / kLossBarBucket;
    int& height = stacked[static_cast<std::size_t>(bucket)];
    // Losses beyond a full stack are not drawn, though the caption still counts them.
    if (height == kLossBarMostStacked) continue;
    ++height;
    const int left = bucket * kLossBarBucket;
    // The first block's top is 461: it fills rows 461 and 462 and leaves 463 clear above the
    // track.
    const int top = kLossBarTrackTop - kBlockStep * height;
    kit.DrawFilledBox(left, top, left + kLossBarBucket - 1, top + kBlockStep - 1, kEarlierColor);
  }

  const int goal = LossBarColumn(picture.goalX, picture.stageWidth);
  kit.DrawFilledBox(goal, kLossBarTrackTop - 6, std::min(goal + 2, kScreenWidth),
                    kLossBarTrackBottom + 6, colorWhite);
}

}  // namespace sr
