#include "stage/loss_spot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/scrolling.h"
#include "stage/vertical_motion.h"

namespace sr {
namespace {

constexpr int kHeroSize = 32;
constexpr int kGroundTop = 12 * kCellSize;  // the ground's first row
constexpr int kScreenBottom = kStageRows * kCellSize;

// The spike cells the hero's box overlaps by more than an edge, as one box.
LossSpot SpikesUnder(const Stage& stage, const RoundState& r) {
  LossSpot spot{RoundEnd::Spikes, stage.Width(), kScreenBottom, 0, 0};
  const float heroRight = r.worldX + static_cast<float>(kHeroSize);
  const float heroBottom = r.playerY + static_cast<float>(kHeroSize);
  for (int row = 0; row < kStageRows; ++row) {
    for (int column = 0; column < stage.columns; ++column) {
      if (stage.Cell(row, column) != Spike) continue;
      const int x = column * kCellSize, y = row * kCellSize;
      const bool overlaps =
          r.worldX < static_cast<float>(x + kCellSize) && heroRight > static_cast<float>(x) &&
          r.playerY < static_cast<float>(y + kCellSize) && heroBottom > static_cast<float>(y);
      if (!overlaps) continue;
      spot.left = std::min(spot.left, x);
      spot.top = std::min(spot.top, y);
      spot.right = std::max(spot.right, x + kCellSize);
      spot.bottom = std::max(spot.bottom, y + kCellSize);
    }
  }
  if (spot.right > spot.left) return spot;
  // A zone always lies over its cells; the hero's own box, should one not.
  const int left = static_cast<int>(std::floor(r.worldX));
  const int top = static_cast<int>(std::floor(r.playerY));
  return {RoundEnd::Spikes, left, top, left + kHeroSize, top + kHeroSize};
}

// The hole whose drop span is nearest the hero: the one it sank into.
LossSpot HoleUnder(const Stage& stage, const RoundState& r) {
  const std::vector<Span>& holes = stage.rules.holes;
  const int left = static_cast<int>(std::floor(r.worldX));
  if (holes.empty()) return {RoundEnd::Fell, left, kGroundTop, left + kHeroSize, kScreenBottom};
  const Span* nearest = &holes.front();
  float distance = INFINITY;
  for (const Span& hole : holes) {
    const float away = r.worldX < hole.from ? hole.from - r.worldX
                       : r.worldX > hole.to ? r.worldX - hole.to
                                            : 0.0f;
    if (away < distance) {
      distance = away;
      nearest = &hole;
    }
  }
  // A drop span runs from the hole's left edge to its right edge less the
  // hero's width.
  return {RoundEnd::Fell, static_cast<int>(nearest->from), kGroundTop,
          static_cast<int>(nearest->to) + kHeroSize, kScreenBottom};
}

}  // namespace

RoundState MovedRound(const Stage& stage, const RoundState& start, const Input& input) {
  RoundState moved = start;
  HorizontalStep(stage, moved, input);
  VerticalStep(stage, moved, input);
  return moved;
}

std::optional<LossSpot> LossSpotAt(const Stage& stage, const RoundState& moved) {
  switch (RoundEndAt(stage, moved)) {
    case RoundEnd::Spikes:
      return SpikesUnder(stage, moved);
    case RoundEnd::Fell:
      return HoleUnder(stage, moved);
    case RoundEnd::None:
    case RoundEnd::Goal:
      break;
  }
  return std::nullopt;
}

std::optional<LossSpot> LossSpotOf(const Stage& stage, const RoundState& start,
                                   const Input& input) {
  return LossSpotAt(stage, MovedRound(stage, start, input));
}

}  // namespace sr
