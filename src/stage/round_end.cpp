#include "stage/round_end.h"

#include "stage/hazard_zones.h"
#include "stage/heights.h"

namespace sr {
namespace {

constexpr float kFallOutY = 480.0f;  // the bottom edge of the screen
constexpr float kGoalX = 3104.0f;    // the goal cells start at 3136

bool OnSpikes(const RoundState& r) {
  for (const HazardZone& zone : hazardZones) {
    if (zone.Contains(r.worldX, r.playerY)) return true;
  }
  return false;
}

}  // namespace

RoundEnd RoundEndAt(const RoundState& r) {
  if (r.worldX > kGoalX && r.playerY == kGroundY) return RoundEnd::Goal;
  if (OnSpikes(r)) return RoundEnd::Spikes;
  // trackY, not playerY: a head-room clamp or landing never hides a fall.
  if (r.trackY > kFallOutY) return RoundEnd::Fell;
  return RoundEnd::None;
}

RoundEnd RoundEndStep(RoundState& r, Scene& scene) {
  const RoundEnd end = RoundEndAt(r);
  if (end != RoundEnd::None) {
    scene = end == RoundEnd::Goal ? Scene::Cleared : Scene::GameOver;
    ResetRound(r);
  }
  return end;
}

}  // namespace sr
