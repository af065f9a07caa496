#include "stage/round_end.h"

#include "stage/hazard_zones.h"
#include "stage/heights.h"

namespace sr {
namespace {

constexpr float kFallOutY = 480.0f;  // the bottom edge of the screen
constexpr float kGoalX = 3104.0f;    // the goal cells start at 3136

}  // namespace

void RoundEndStep(RoundState& r, Scene& scene) {
  for (const HazardZone& zone : hazardZones) {
    if (zone.Contains(r.worldX, r.playerY) && r.missed == 0) r.missed = 1;
  }
  // trackY, not playerY: a head-room clamp or landing never hides a fall.
  if (r.trackY > kFallOutY && r.missed == 0) r.missed = 1;
  if (r.worldX > kGoalX && r.playerY == kGroundY) r.reachedGoal = 1;

  if (r.missed == 1 || r.reachedGoal == 1) {
    scene = r.reachedGoal == 1 ? Scene::Cleared : Scene::GameOver;
    ResetRound(r);
  }
}

}  // namespace sr
