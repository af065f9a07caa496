// Each stretch of stage x that a vertical rule tests, probed on both sides of
// each of its ends with the real vertical step. The bounds come from the
// stage picture: platform 1 is columns 12-46 (x 384..1504), platform 2 is
// columns 55-93 (x 1760..3008), the player is 32 wide, and each rule keeps
// its own ends, open or closed.
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "tests/support/stage_holes.h"

namespace sr {
namespace {

using testing::Jumper;

struct Outcome {
  JumpPhase phase;
  float playerY;
  int above;  // abovePlatformLevel
};

// Space pressed on the ground at `from`; the player is over x in pass `pass`.
RoundState GroundJumpOver(float from, float x, int pass) {
  Jumper j(from);
  for (int before = 1; before < pass; ++before) j.Step(before == 1);
  j.round.worldX = x;
  j.Step(pass == 1);
  return j.round;
}

// Jumped at x; pass 40 is the top of the arc (152).
RoundState TopOfAGroundJump(float x) { return GroundJumpOver(x, x, 40); }

// Jumped at x 300, left of platform 1, so above the platform level from pass
// 13; pass 57 is the first below 192 on the way down.
RoundState ComingDownFrom300(float x) { return GroundJumpOver(300, x, 57); }

// Jumped at x 1600, in the gap between the platforms; over x at the top.
RoundState RisingFromTheGap(float x) { return GroundJumpOver(1600, x, 40); }

// Space pressed on a platform at x; pass 81 is the first below 192.
RoundState EndOfAPlatformJump(float x) {
  Jumper j(x);
  j.PutOnPlatform();
  for (int pass = 1; pass <= 81; ++pass) j.Step(pass == 1);
  return j.round;
}

// One pass standing on a platform at x.
RoundState StandingOnAPlatform(float x) {
  Jumper j(x);
  j.PutOnPlatform();
  j.Step(false);
  return j.round;
}

TEST(SpanEdges, EveryEndOfEveryPlatformRule) {
  constexpr JumpPhase kJump = JumpPhase::GroundJump;
  constexpr JumpPhase kPlatformJump = JumpPhase::PlatformJump;
  constexpr JumpPhase kOn = JumpPhase::OnPlatform;
  constexpr JumpPhase kFall = JumpPhase::Falling;
  const struct {
    const char* rule;
    RoundState (*run)(float x);
    float x;
    Outcome expected;
  } cases[] = {
      // clear: a ground jump high enough here is above the platform level.
      {"clear, up to 352", TopOfAGroundJump, 352, {kJump, 152, 1}},
      {"clear, up to 352", TopOfAGroundJump, 353, {kJump, 256, 0}},
      {"clear, the gap 1504..1728", TopOfAGroundJump, 1503, {kJump, 256, 0}},
      {"clear, the gap 1504..1728", TopOfAGroundJump, 1504, {kJump, 152, 1}},
      {"clear, the gap 1504..1728", TopOfAGroundJump, 1728, {kJump, 152, 1}},
      {"clear, the gap 1504..1728", TopOfAGroundJump, 1729, {kJump, 256, 0}},
      {"clear, from 3040", TopOfAGroundJump, 3039, {kJump, 152, 0}},
      {"clear, from 3040", TopOfAGroundJump, 3040, {kJump, 152, 1}},
      // headRoom: under a platform a ground jump stops at the under side, 256.
      // Its outer ends at 352, 1504 and 1728 lie where the jump is clear.
      {"head room under platform 1", TopOfAGroundJump, 353, {kJump, 256, 0}},
      {"head room under platform 1", TopOfAGroundJump, 1503, {kJump, 256, 0}},
      {"head room under platform 2", TopOfAGroundJump, 1729, {kJump, 256, 0}},
      {"head room under platform 2", TopOfAGroundJump, 3007, {kJump, 256, 0}},
      {"head room under platform 2", TopOfAGroundJump, 3008, {kJump, 152, 0}},
      // landOnPlatform1: coming down onto it from above.
      {"landing on platform 1", ComingDownFrom300, 352, {kJump, 194.93661f, 1}},
      {"landing on platform 1", ComingDownFrom300, 353, {kOn, 192, 1}},
      {"landing on platform 1", ComingDownFrom300, 1503, {kOn, 192, 1}},
      {"landing on platform 1", ComingDownFrom300, 1504, {kJump, 194.93661f, 1}},
      // landOnPlatform2: at any height, here at the top of the arc.
      {"landing on platform 2", RisingFromTheGap, 1760, {kJump, 152, 1}},
      {"landing on platform 2", RisingFromTheGap, 1761, {kOn, 192, 1}},
      {"landing on platform 2", RisingFromTheGap, 3007, {kOn, 192, 1}},
      {"landing on platform 2", RisingFromTheGap, 3008, {kJump, 152, 1}},
      // reLanding, else gapDrop (3 below the arc), else the arc goes on.
      {"re-landing on platform 1", EndOfAPlatformJump, 352, {kPlatformJump, 199.85196f, 1}},
      {"re-landing on platform 1", EndOfAPlatformJump, 353, {kOn, 192, 1}},
      {"re-landing on platform 1", EndOfAPlatformJump, 1503, {kOn, 192, 1}},
      {"gap drop 1504..1728", EndOfAPlatformJump, 1504, {kPlatformJump, 202.85196f, 1}},
      {"gap drop 1504..1728", EndOfAPlatformJump, 1728, {kPlatformJump, 202.85196f, 1}},
      {"re-landing on platform 2", EndOfAPlatformJump, 1729, {kOn, 192, 1}},
      {"re-landing on platform 2", EndOfAPlatformJump, 3007, {kOn, 192, 1}},
      // Re-landed past 3008, the player walks off in the same pass.
      {"re-landing on platform 2", EndOfAPlatformJump, 3039, {kFall, 195, 1}},
      {"gap drop from 3040", EndOfAPlatformJump, 3040, {kPlatformJump, 202.85196f, 1}},
      // walkOff: the first pass of the fall is 3 down.
      {"walking off left of 352", StandingOnAPlatform, 351, {kFall, 195, 1}},
      {"walking off left of 352", StandingOnAPlatform, 352, {kOn, 192, 1}},
      {"walking off into the gap", StandingOnAPlatform, 1503, {kOn, 192, 1}},
      {"walking off into the gap", StandingOnAPlatform, 1504, {kFall, 195, 1}},
      {"walking off into the gap", StandingOnAPlatform, 1728, {kFall, 195, 1}},
      {"walking off into the gap", StandingOnAPlatform, 1729, {kOn, 192, 1}},
      {"walking off from 3008", StandingOnAPlatform, 3007, {kOn, 192, 1}},
      {"walking off from 3008", StandingOnAPlatform, 3008, {kFall, 195, 1}},
  };
  for (const auto& c : cases) {
    const RoundState r = c.run(c.x);
    EXPECT_EQ(r.jumpPhase, c.expected.phase) << c.rule << ", x " << c.x;
    EXPECT_EQ(r.playerY, c.expected.playerY) << c.rule << ", x " << c.x;
    EXPECT_EQ(r.abovePlatformLevel, c.expected.above) << c.rule << ", x " << c.x;
  }
}

// Standing on the ground, the player sinks once its whole width is over the
// hole: hole from x1 to x2 gives x1 < worldX < x2 - 32.
TEST(SpanEdges, EveryEndOfEveryHole) {
  for (const testsupport::PictureHole& hole : testsupport::kPictureHoles) {
    const struct {
      float x;
      bool sinks;
    } probes[] = {
        {hole.x1, false}, {hole.x1 + 1, true}, {hole.x2 - 33, true}, {hole.x2 - 32, false}};
    for (const auto& probe : probes) {
      Jumper j(probe.x);
      j.Step(false);
      EXPECT_EQ(j.round.playerY, probe.sinks ? 355.0f : 352.0f)
          << "hole at column " << hole.column << ", x " << probe.x;
      EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround)
          << "hole at column " << hole.column << ", x " << probe.x;
    }
  }
}

}  // namespace
}  // namespace sr
