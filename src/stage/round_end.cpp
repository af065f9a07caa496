#include "stage/round_end.h"

#include "stage/heights.h"

namespace sr {
namespace {

constexpr float kFallOutY = 480.0f;  // the bottom edge of the screen

bool OnSpikes(const StageRules& rules, const RoundState& r) {
  for (const HazardZone& zone : rules.zones) {
    if (zone.Contains(r.worldX, r.playerY)) return true;
  }
  return false;
}

}  // namespace

RoundEnd RoundEndAt(const Stage& stage, const RoundState& r) {
  if (r.worldX > stage.rules.goalX && r.playerY == kGroundY) return RoundEnd::Goal;
  if (OnSpikes(stage.rules, r)) return RoundEnd::Spikes;
  // trackY, not playerY: a head-room clamp or landing never hides a fall.
  if (r.trackY > kFallOutY) return RoundEnd::Fell;
  return RoundEnd::None;
}

RoundEnd RoundEndStep(const Stage& stage, RoundState& r, Scene& scene) {
  const RoundEnd end = RoundEndAt(stage, r);
  if (end != RoundEnd::None) {
    scene = end == RoundEnd::Goal ? Scene::Cleared : Scene::GameOver;
    ResetRound(r);
  }
  return end;
}

}  // namespace sr
