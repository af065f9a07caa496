/*
 * Drives the vertical step pass by pass and compares height, speed and jump phase with worked-out
 * values. A Jumper never changes worldX itself, so the tests set it between steps to put the
 * player over a platform, gap or hole at a chosen pass. He stands at y 352 on the ground and at
 * 192 on a platform, and a smaller y is higher. Heights are mostly compared as exact floats, so
 * even a reordered sum can fail a test.
 */
#include <gtest/gtest.h>

#include "stage/jump_arc.h"
#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::Jumper;

// The ground minus the arc's lift, pass by pass: above the platform height
// (255) from pass 13, back on the ground in pass 81. Whether space is let go
// or held makes no difference until the jump is over; held, the next jump
// starts at once, 81 passes a bounce.
TEST(GroundJump, ArcMatchesTheSinePointByPoint) {
  // The lift is 200 * sin(pi * pass / 80), so pass 40 gives 352 - 200 = 152. fallSpeed grows by 3
  // a pass even while rising. abovePlatformLevel is still 1 at 344.1 in pass 79 and is cleared by
  // pass 80.
  const struct {
    int pass;
    float playerY;
    float fallSpeed;
    int above;
  } rows[] = {
      {1, 344.14804f, 3, 0},    {2, 336.30817f, 6, 0}, {12, 261.2019f, 36, 0},
      {13, 254.27576f, 39, 1},  {40, 152.0f, 120, 1},  {67, 254.27576f, 201, 1},
      {79, 344.14804f, 237, 1}, {80, 352.0f, 240, 0},  {81, 352.0f, 0, 0},
  };
  for (const bool held : {false, true}) {
    Jumper j(100.0f);
    int pass = 0;
    // Steps up to an absolute pass number, so the rows must stay in ascending order.
    const auto stepTo = [&](int last) {
      while (pass < last) {
        ++pass;
        j.Step(held || pass == 1);
      }
    };
    for (const auto& row : rows) {
      stepTo(row.pass);
      EXPECT_EQ(j.round.playerY, row.playerY) << "pass " << pass << ", held " << held;
      EXPECT_EQ(j.round.trackY, row.playerY) << "pass " << pass << ", held " << held;
      EXPECT_EQ(j.round.fallSpeed, row.fallSpeed) << "pass " << pass << ", held " << held;
      EXPECT_EQ(j.round.abovePlatformLevel, row.above) << "pass " << pass << ", held " << held;
      EXPECT_EQ(j.round.jumpTick, pass == 81 ? 0 : pass) << "pass " << pass << ", held " << held;
      EXPECT_EQ(j.round.jumpPhase, pass == 81 ? JumpPhase::OnGround : JumpPhase::GroundJump)
          << "pass " << pass << ", held " << held;
    }
    stepTo(82);
    EXPECT_EQ(j.round.playerY, held ? 344.14804f : 352.0f) << "held " << held;
    stepTo(162);
    EXPECT_EQ(j.round.playerY, 352.0f) << "held " << held;
    EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround) << "held " << held;
  }
}

// The arc gives 261.2 in pass 12 and 254.3 in pass 13, so the clamp to 256 holds from pass 13 to
// its mirror, pass 67. trackY follows the unclamped arc, so the landing is not delayed.
TEST(GroundJump, UnderAPlatformIsHeldAtTheUnderSide) {
  Jumper j(500.0f);
  for (int pass = 1; pass <= 81; ++pass) {
    j.Step(pass == 1);
    const bool clamped = pass >= 13 && pass <= 67;
    if (clamped) {
      EXPECT_EQ(j.round.playerY, 256.0f) << "pass " << pass;
    } else {
      EXPECT_GT(j.round.playerY, 256.0f) << "pass " << pass;
    }
    if (pass == 40) {
      EXPECT_EQ(j.round.trackY, 152.0f);
    }
  }
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround);
  EXPECT_EQ(j.round.playerY, 352.0f);
}

TEST(GroundJump, LandsOnPlatform1WhenTheDescentPassesItsHeight) {
  Jumper j(300.0f);
  for (int pass = 1; pass <= 56; ++pass) {
    if (pass == 30) j.round.worldX = 400.0f;  // over platform 1, above its height
    j.Step(pass == 1);
    ASSERT_EQ(j.round.jumpPhase, JumpPhase::GroundJump) << "pass " << pass;
  }
  // Coming down, the arc is at 190.2 in pass 56 and 194.9 in pass 57, the first descending pass
  // below the platform's 192. playerY snaps to the platform while trackY keeps the arc's value.
  j.Step(false);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnPlatform);
  EXPECT_EQ(j.round.playerY, 192.0f);
  EXPECT_EQ(j.round.trackY, 194.93661f);
  EXPECT_EQ(j.round.fallSpeed, 171.0f);
  EXPECT_EQ(j.round.platformJumpTick, 120);  // a ground landing leaves it alone

  // Walking off at once falls from the landing's trackY with the jump's speed.
  j.round.worldX = 351.0f;
  // 194.9 plus a speed of at least 171 is past 352, so a single pass reaches the ground.
  j.Step(false);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround);
  EXPECT_EQ(j.round.playerY, 352.0f);
  EXPECT_EQ(j.round.onPlatformLevel, 0);
}

TEST(GroundJump, LandsOnPlatform2FromTheGapEvenWhileRising) {
  Jumper j(1600.0f);
  for (int pass = 1; pass <= 29; ++pass) j.Step(pass == 1);
  j.round.worldX = 1750.0f;  // right of the gap but not past 1760: follows the arc
  j.Step(false);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::GroundJump);
  EXPECT_LT(j.round.playerY, 192.0f);
  // This is pass 31, before the peak in pass 40: the player is moved down from the arc's height of
  // about 164 to 192.
  j.round.worldX = 1761.0f;
  j.Step(false);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnPlatform);
  EXPECT_EQ(j.round.playerY, 192.0f);
  EXPECT_LT(j.round.trackY, 192.0f);
}

TEST(PlatformJump, FullArcHitsTheCeilingAndReLandsInPass81) {
  Jumper j(500.0f);
  j.PutOnPlatform();
  for (int pass = 1; pass <= 81; ++pass) {
    j.Step(pass == 1);
    if (pass == 1) {
      EXPECT_EQ(j.round.playerY, 184.14804f);
    }
    // The lift is over 192 from pass 33 (192.5) to pass 47, which would put y below 0. Pass 32
    // lifts 190.2 and leaves 1.8.
    if (pass >= 33 && pass <= 47) {
      EXPECT_EQ(j.round.playerY, 0.0f) << "pass " << pass;
    }
    if (pass == 32 || pass == 48) {
      EXPECT_GT(j.round.playerY, 0.0f) << "pass " << pass;
    }
    if (pass == 80) {
      EXPECT_EQ(j.round.playerY, 192.0f);
      EXPECT_EQ(j.round.jumpPhase, JumpPhase::PlatformJump);
    }
  }
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnPlatform);
  EXPECT_EQ(j.round.playerY, 192.0f);
  EXPECT_EQ(j.round.platformJumpTick, 0);
}

TEST(PlatformJump, FirstPressOfARoundReLandsAndTheSecondJumps) {
  Jumper j(500.0f);
  j.PutOnPlatform(120);
  j.round.fallSpeed = 171.0f;
  // The tick goes from 120 to 121, where the arc lies below the platform, so the step lands again
  // at once and sets the tick to 0. From there a new press gives a full arc.
  j.Step(true);
  EXPECT_EQ(j.round.nextY, 0.0f);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnPlatform);
  EXPECT_EQ(j.round.playerY, 192.0f);
  EXPECT_EQ(j.round.trackY, 192.0f);
  EXPECT_EQ(j.round.fallSpeed, 0.0f);
  EXPECT_EQ(j.round.platformJumpTick, 0);
  EXPECT_EQ(192.0f - JumpLift(121), 391.84583f);  // what the arc gave, below the platform

  j.Step(true);  // still held: no jump
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnPlatform);
  // Letting go sets the hold counter back to 0. On a platform a held key does not jump again,
  // unlike on the ground.
  j.Step(false);
  j.Step(true);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::PlatformJump);
  EXPECT_EQ(j.round.playerY, 184.14804f);
}

TEST(PlatformJump, ThroughTheGapFollowsTheArcThreeLowerToTheGround) {
  Jumper j(1600.0f);
  j.PutOnPlatform();
  // The limit of 200 passes turns a jump that never lands into a failure instead of an endless
  // loop.
  int pass = 0;
  while (j.round.jumpPhase != JumpPhase::OnGround && pass < 200) j.Step(++pass == 1);
  EXPECT_EQ(j.round.playerY, 352.0f);
  EXPECT_EQ(j.round.onPlatformLevel, 0);
  // Past tick 80 the sine is negative and the arc drops on below the platform. Three lower, tick
  // 103 gives 192 + 3 + 157.06 = 352.06, the first to reach 352; by symmetry 137 is the last.
  EXPECT_GE(j.round.platformJumpTick, 103);
  EXPECT_LE(j.round.platformJumpTick, 137);
}

TEST(Falling, WalkingOffAfterAReLandingFallsTenPasses) {
  Jumper j(351.0f);
  j.PutOnPlatform();
  // The speed grows by 3 before each move: 192 + 3 = 195, then + 6 = 201. The tenth move, of 30,
  // would reach 357 and is cut to 352.
  const float expected[] = {195, 201, 210, 222, 237, 255, 276, 300, 327, 352};
  for (float y : expected) {
    j.Step(false);
    EXPECT_EQ(j.round.playerY, y);
  }
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround);
  EXPECT_EQ(j.round.abovePlatformLevel, 0);
}

TEST(HoleDrop, AGroundJumpLandingOverAHoleDropsInTheSamePass) {
  Jumper j(850.0f);
  j.round.worldX = 800.0f;
  for (int pass = 1; pass <= 80; ++pass) j.Step(pass == 1);
  j.round.worldX = 850.0f;
  // Pass 81 would land at 352; over the hole a first fall of 3 is added in the same pass.
  j.Step(false);
  EXPECT_EQ(j.round.playerY, 355.0f);
}

}  // namespace
}  // namespace sr
