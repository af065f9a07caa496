#include "stage/vertical_motion.h"

#include "stage/heights.h"
#include "stage/jump_arc.h"

namespace sr {
namespace {

constexpr float kUnderSideY = 256.0f;  // a platform's under side
constexpr float kClearanceY = 255.0f;  // above this a ground jump may land up top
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

  bool ontoPlatform = false;
  for (const Landing& landing : rules.landings) {
    ontoPlatform = ontoPlatform ||
                   (landing.span.Contains(x) && (!landing.fromAboveOnly || r.playerY > kPlatformY));
  }
  if (r.abovePlatformLevel == 1 && ontoPlatform) {
    // trackY keeps the arc's height: a walk-off falls from there.
    r.playerY = kPlatformY;
    r.onPlatformLevel = 1;
    r.jumpTick = 0;
    r.jumpPhase = JumpPhase::OnPlatform;
  }

  // Head-room: drawn at the under side while the arc goes on above it.
  for (const Span& underPlatform : rules.headRoom) {
    if (underPlatform.Contains(x) && r.playerY < kUnderSideY && r.abovePlatformLevel == 0) {
      r.playerY = kUnderSideY;
    }
  }

  if (r.playerY > kGroundY) SetDownOnGround(r);
}

void PlatformJumpPass(const StageRules& rules, RoundState& r) {
  const float x = r.worldX;
  if (r.platformJumpTick < kTickLimit) r.platformJumpTick += 1;
  r.fallSpeed = r.fallSpeed + kGravity;
  r.jumpLift = JumpLift(r.platformJumpTick);
  r.nextY = kPlatformY - r.jumpLift;
  r.playerY = r.nextY;
  r.trackY = r.playerY;

  if (r.playerY > kPlatformY && InAny(rules.reLanding, x)) {
    r.playerY = kPlatformY;
    r.trackY = kPlatformY;
    r.jumpPhase = JumpPhase::OnPlatform;
    r.fallSpeed = 0.0f;
    r.platformJumpTick = 0;
    r.nextY = 0.0f;
  } else if (r.playerY > kPlatformY && InAny(rules.gapDrop, x)) {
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

// A fall lands only on the ground, never on a platform.
void FallPass(RoundState& r) {
  SinkOnePass(r);
  if (r.playerY >= kGroundY) LandFromPlatformLevel(r);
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

  if (InAny(rules.walkOff, r.worldX) && r.jumpPhase == JumpPhase::OnPlatform) {
    r.jumpPhase = JumpPhase::Falling;
  }
  if (r.jumpPhase == JumpPhase::Falling) FallPass(r);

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
