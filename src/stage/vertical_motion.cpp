#include "stage/vertical_motion.h"

#include <vector>

#include "stage/heights.h"
#include "stage/jump_arc.h"

namespace sr {
namespace {

constexpr float kUnderSideY = 256.0f;      // a platform's under side
constexpr float kHighUnderSideY = 224.0f;  // a high platform's under side
constexpr float kClearanceY = 255.0f;      // above this a ground jump may land up top
constexpr float kGravity = 3.0f;
constexpr std::int32_t kTickLimit = 360;

void SetDownOnGround(RoundState& r) {
  r.playerY = kGroundY;
  r.trackY = kGroundY;
  r.jumpPhase = JumpPhase::OnGround;
  r.fallSpeed = 0.0f;
  r.jumpTick = 0;
  r.nextY = 0.0f;
}

// Back on the ground from the platform level: both flags drop too.
void LandFromPlatformLevel(RoundState& r) {
  SetDownOnGround(r);
  r.abovePlatformLevel = 0;
  r.onPlatformLevel = 0;
  r.platformY = kPlatformY;
}

bool OnHighLevel(const RoundState& r) { return r.platformY < kPlatformY; }

// Standing on a platform after coming down on it from above.
void StandOn(RoundState& r, float standY) {
  r.playerY = standY;
  r.trackY = standY;
  r.platformY = standY;
  r.jumpPhase = JumpPhase::OnPlatform;
  r.fallSpeed = 0.0f;
  r.platformJumpTick = 0;
  r.nextY = 0.0f;
}

bool LandsOn(const std::vector<Landing>& landings, float x, float playerY, float standY) {
  bool lands = false;
  for (const Landing& landing : landings) {
    lands = lands || (landing.span.Contains(x) && (!landing.fromAboveOnly || playerY > standY));
  }
  return lands;
}

void GroundJumpPass(const StageRules& rules, RoundState& r) {
  const float x = r.worldX;
  if (r.jumpTick < kTickLimit) r.jumpTick += 1;
  r.fallSpeed = r.fallSpeed + kGravity;  // unused by the arc, but a later fall starts from it
  r.jumpLift = JumpLift(r.jumpTick);
  r.nextY = r.jumpBaseY - r.jumpLift;
  r.playerY = r.nextY;
  r.trackY = r.playerY;

  if (r.playerY < kClearanceY && InAny(rules.clear, x)) {
    r.abovePlatformLevel = 1;
  } else if (r.playerY == kGroundY) {
    r.abovePlatformLevel = 0;
  }

  // Coming down, the arc meets a high platform first.
  const bool ontoHigh = LandsOn(rules.highLandings, x, r.playerY, kHighPlatformY);
  const bool ontoPlatform = LandsOn(rules.landings, x, r.playerY, kPlatformY);
  if (r.abovePlatformLevel == 1 && (ontoHigh || ontoPlatform)) {
    // trackY keeps the arc's height: a walk-off falls from there.
    r.playerY = ontoHigh ? kHighPlatformY : kPlatformY;
    r.platformY = r.playerY;
    r.onPlatformLevel = 1;
    r.jumpTick = 0;
    r.jumpPhase = JumpPhase::OnPlatform;
  }

  // Head-room: drawn at the under side while the arc goes on above it; under
  // a platform and a high one at once, the lower under side holds.
  for (const Span& underPlatform : rules.headRoom) {
    if (underPlatform.Contains(x) && r.playerY < kUnderSideY && r.abovePlatformLevel == 0) {
      r.playerY = kUnderSideY;
    }
  }
  for (const Span& underHigh : rules.highHeadRoom) {
    if (underHigh.Contains(x) && r.playerY < kHighUnderSideY && r.abovePlatformLevel == 0) {
      r.playerY = kHighUnderSideY;
    }
  }

  if (r.playerY > kGroundY) SetDownOnGround(r);
}

void PlatformJumpPass(const StageRules& rules, RoundState& r) {
  const float x = r.worldX;
  const float before = r.trackY;
  if (r.platformJumpTick < kTickLimit) r.platformJumpTick += 1;
  r.fallSpeed = r.fallSpeed + kGravity;
  r.jumpLift = JumpLift(r.platformJumpTick);
  r.nextY = r.platformY - r.jumpLift;
  r.playerY = r.nextY;
  r.trackY = r.playerY;

  // A high platform is met first. A jump from one comes back down on it as a
  // jump from a platform does on that; a jump from a platform lands on it
  // only in the pass its arc comes down through 160.
  const bool reachesHigh = OnHighLevel(r) || before <= kHighPlatformY;
  if (r.playerY > kHighPlatformY && reachesHigh && InAny(rules.highReLanding, x)) {
    StandOn(r, kHighPlatformY);
  } else if (r.playerY > kPlatformY && InAny(rules.reLanding, x)) {
    StandOn(r, kPlatformY);
  } else if (r.playerY > r.platformY && InAny(rules.gapDrop, x)) {
    // Three pixels below the arc each pass until the ground is reached.
    r.fallSpeed = 0.0f;
    r.fallSpeed = r.fallSpeed + kGravity;
    r.playerY = r.playerY + r.fallSpeed;
    r.trackY = r.playerY;
    if (r.playerY >= kGroundY) LandFromPlatformLevel(r);
  }
}

// Falls and hole drops go on from trackY, speeding up every pass.
void SinkOnePass(RoundState& r) {
  r.fallSpeed = r.fallSpeed + kGravity;
  r.nextY = r.trackY + r.fallSpeed;
  r.playerY = r.nextY;
  r.trackY = r.playerY;
}

// A fall from a platform lands on the ground; one from a high platform lands
// on a platform in the pass it comes down through 192 over it.
void FallPass(const StageRules& rules, RoundState& r) {
  const float before = r.trackY;
  SinkOnePass(r);
  if (OnHighLevel(r) && before < kPlatformY && r.playerY >= kPlatformY &&
      InAny(rules.reLanding, r.worldX)) {
    StandOn(r, kPlatformY);
  } else if (r.playerY >= kGroundY) {
    LandFromPlatformLevel(r);
  }
}

}  // namespace

void VerticalStep(const Stage& stage, RoundState& r, const Input& input) {
  const StageRules& rules = stage.rules;
  // Each step sees what the ones before changed: several phases can follow
  // one another within one pass.
  if (Held(input, Key::Space) && r.jumpPhase == JumpPhase::OnGround) {
    r.jumpPhase = JumpPhase::GroundJump;
  }
  if (r.jumpPhase == JumpPhase::GroundJump && r.onPlatformLevel == 0) GroundJumpPass(rules, r);

  // From a platform only a fresh press jumps.
  if (r.jumpPhase == JumpPhase::OnPlatform && Pressed(input, Key::Space) &&
      r.onPlatformLevel == 1) {
    r.jumpPhase = JumpPhase::PlatformJump;
  }
  if (r.jumpPhase == JumpPhase::PlatformJump && r.onPlatformLevel == 1) PlatformJumpPass(rules, r);

  const std::vector<Span>& walkOff = OnHighLevel(r) ? rules.highWalkOff : rules.walkOff;
  if (InAny(walkOff, r.worldX) && r.jumpPhase == JumpPhase::OnPlatform) {
    r.jumpPhase = JumpPhase::Falling;
  }
  if (r.jumpPhase == JumpPhase::Falling) FallPass(rules, r);

  // Sinking through a hole keeps OnGround; the round ends once the player is
  // below the screen.
  if (r.jumpPhase == JumpPhase::OnGround && InAny(rules.holes, r.worldX)) SinkOnePass(r);

  // Only a platform jump gets this high: its arc tops out at -8.
  if (r.trackY < 0.0f) {
    r.playerY = 0.0f;
    r.trackY = 0.0f;
  }
}

}  // namespace sr
