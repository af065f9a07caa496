/*
 * Picks the hero's facing, pose and stride for one pass from his last look, the heights before and
 * after the pass, and the keys. Sinking and flight are judged before walking, so a walking key in
 * the air turns him but doesn't advance the run cycle.
 */
#include "stage/hero_pose.h"

#include <array>

namespace sr {
namespace {

constexpr std::array<HeroPose, 4> kRunCycle = {HeroPose::Run1, HeroPose::Run2, HeroPose::Run3,
                                               HeroPose::Run4};

bool Flying(JumpPhase phase) {
  return phase == JumpPhase::GroundJump || phase == JumpPhase::PlatformJump ||
         phase == JumpPhase::Falling;
}

}  // namespace

HeroLook NextHeroLook(const HeroLook& last, const RoundState& start, const RoundState& moved,
                      const Input& input) {
  HeroLook look = last;
  const bool left = Held(input, Key::Left), right = Held(input, Key::Right);
  if (left != right) look.facing = left ? HeroFacing::Left : HeroFacing::Right;

  // Sinking keeps the OnGround phase, so only the track height tells it from standing.
  const bool sinking = moved.jumpPhase == JumpPhase::OnGround && moved.trackY > kGroundY;
  if (sinking || Flying(moved.jumpPhase)) {
    look.stride = 0;
    if (sinking || moved.playerY > start.playerY) {
      look.pose = HeroPose::Fall;
    } else if (moved.playerY < start.playerY || last.pose != HeroPose::Fall) {
      look.pose = HeroPose::Jump;  // at the top of an arc he keeps his pose
    }
    return look;
  }
  if (left == right) {
    look.stride = 0;
    look.pose = HeroPose::Stand;
    return look;
  }
  // Strides 0 to 4 show Run1, 5 to 9 Run2, and 20 is back at Run1.
  const int picture = (look.stride / kStridePasses) % static_cast<int>(kRunCycle.size());
  look.pose = kRunCycle[static_cast<std::size_t>(picture)];
  ++look.stride;
  return look;
}

}  // namespace sr
