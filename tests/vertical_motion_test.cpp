/*
 * Checks the vertical part of the player's movement pass by pass, with exact expected heights.
 * Each test builds a Jumper, sets the round's worldX and sometimes its platform state, then calls
 * Step once per pass; Step feeds the space bar to VerticalStep, and the round keeps the result for
 * the next pass. Passes must therefore run in order, and a value expected at pass 40 depends on
 * the 39 before it. y grows downward: the ground is at 352, the platform height at 192 and the
 * ceiling at 0, so a jump lowers playerY.
 */
#include <gtest/gtest.h>

#include "shared/input.h"
#include "stage/jump_arc.h"
#include "stage/vertical_motion.h"

namespace sr {
namespace {

// Drives the vertical step alone at a fixed worldX, tracking the space bar's
// hold counter the way the frame loop does.
class Jumper {
 public:
  explicit Jumper(float worldX) { round.worldX = worldX; }

  void Step(bool space) {
    input.keyState[kit::Index(Key::Space)] = space;
    std::int32_t& hold = input.keyHold[kit::Index(Key::Space)];
    // The counter reads 1 in the first pass of a press and keeps growing while the key is held. It
    // has to be updated before VerticalStep, because a platform jump needs a fresh press while a
    // ground jump also starts from a held key.
    hold = space ? hold + 1 : 0;
    VerticalStep(round, input);
  }

  // Standing on a platform after a re-landing, counter at 0.
  void PutOnPlatform(int platformJumpTick = 0) {
    round.jumpPhase = JumpPhase::OnPlatform;
    round.onPlatformLevel = 1;
    round.abovePlatformLevel = 1;
    round.playerY = 192.0f;
    round.trackY = 192.0f;
    // The tick decides what the next press does: from 0 it starts a normal jump, from 120 it
    // re-lands at once.
    round.platformJumpTick = platformJumpTick;
  }

  RoundState round;
  Input input;
};

TEST(GroundJump, FollowsTheWorkedExampleExactly) {
  Jumper j(100.0f);
  // The heights fit 352 - 200 * sin(pi * pass / 80): pass 1 lifts 7.852, pass 40 the full 200 and
  // pass 80 nothing. fallSpeed gains 3 a pass, reaching 240 at pass 80, and pass 81 does the
  // landing that clears it.
  const struct {
    int pass;
    float playerY;
    float fallSpeed;
    int above;
  } rows[] = {
      {1, 344.14804f, 3, 0},   {2, 336.30817f, 6, 0},  {12, 261.2019f, 36, 0},
      {13, 254.27576f, 39, 1}, {40, 152.0f, 120, 1},   {67, 254.27576f, 201, 1},
      {79, 344.14804f, 237, 1}, {80, 352.0f, 240, 0},  {81, 352.0f, 0, 0},
  };
  int pass = 0;
  for (const auto& row : rows) {
    while (pass < row.pass) j.Step(++pass == 1);
    // EXPECT_EQ allows no tolerance on floats, so even a reordered calculation in the vertical
    // step can fail these rows.
    EXPECT_EQ(j.round.playerY, row.playerY) << "pass " << pass;
    EXPECT_EQ(j.round.trackY, row.playerY) << "pass " << pass;
    EXPECT_EQ(j.round.fallSpeed, row.fallSpeed) << "pass " << pass;
    EXPECT_EQ(j.round.abovePlatformLevel, row.above) << "pass " << pass;
    EXPECT_EQ(j.round.jumpTick, pass == 81 ? 0 : pass) << "pass " << pass;
    EXPECT_EQ(j.round.jumpPhase, pass == 81 ? JumpPhase::OnGround : JumpPhase::GroundJump);
  }
}

TEST(GroundJump, HoldingSpaceBouncesEvery81Passes) {
  Jumper j(100.0f);
  for (int pass = 1; pass <= 81; ++pass) j.Step(true);
  EXPECT_EQ(j.round.playerY, 352.0f);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround);
  // Pass 82 starts the second jump although the key was never released, so it matches pass 1 and
  // the next landing falls on pass 162.
  j.Step(true);
  EXPECT_EQ(j.round.playerY, 344.14804f);
  for (int pass = 83; pass <= 162; ++pass) j.Step(true);
  EXPECT_EQ(j.round.playerY, 352.0f);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround);
}

TEST(GroundJump, UnderAPlatformIsHeldAtTheUnderSide) {
  Jumper j(500.0f);
  for (int pass = 1; pass <= 81; ++pass) {
    j.Step(pass == 1);
    // The free arc is at 261.2 in pass 12 and 254.3 in pass 13, so it crosses 256 there; by
    // symmetry it comes back out after pass 80 - 13 = 67. trackY keeps following the free arc
    // meanwhile, hence 152 at pass 40.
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
  // The arc is at about 190.2 in pass 56 and 194.9 in pass 57, the first descending pass below
  // 192. playerY snaps to 192 while trackY keeps the raw value, and the speed is 57 * 3 = 171.
  j.Step(false);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnPlatform);
  EXPECT_EQ(j.round.playerY, 192.0f);
  EXPECT_EQ(j.round.trackY, 194.93661f);
  EXPECT_EQ(j.round.fallSpeed, 171.0f);
  EXPECT_EQ(j.round.platformJumpTick, 120);  // a ground landing leaves it alone

  // Walking off at once falls from the landing's trackY with the jump's speed.
  j.round.worldX = 351.0f;
  // One more pass raises the speed to 174, and 194.9 + 174 is far below the ground, so the fall
  // ends at 352 in a single pass.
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
    // The lift must exceed 192 for the arc to pass the ceiling. It is about 190.2 at pass 32 and
    // 192.5 at pass 33, and the same again on the way down at passes 47 and 48.
    if (pass >= 33 && pass <= 47) {
      EXPECT_EQ(j.round.playerY, 0.0f) << "pass " << pass;
    }
    if (pass == 32 || pass == 48) {
      EXPECT_GT(j.round.playerY, 0.0f) << "pass " << pass;
    }
    // The arc is back at exactly 192 here but the jump is not over: the landing needs pass 81,
    // when the arc drops below the platform.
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
  // A tick of 120 is what a landing from the ground leaves behind. The press moves it to 121,
  // where the arc lies below the platform, so the step re-lands and resets the tick to 0 for the
  // next press.
  j.PutOnPlatform(120);
  j.round.fallSpeed = 171.0f;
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
  j.Step(false);
  j.Step(true);
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::PlatformJump);
  EXPECT_EQ(j.round.playerY, 184.14804f);
}

TEST(PlatformJump, ThroughTheGapFollowsTheArcThreeLowerToTheGround) {
  Jumper j(1600.0f);
  j.PutOnPlatform();
  int pass = 0;
  while (j.round.jumpPhase != JumpPhase::OnGround && pass < 200) j.Step(++pass == 1);
  EXPECT_EQ(j.round.playerY, 352.0f);
  EXPECT_EQ(j.round.onPlatformLevel, 0);
  // Starting three lower, at 195, the arc needs a drop of 157 to reach 352. It has that from tick
  // 103 (157.06) to tick 137, its mirror image around 120.
  EXPECT_GE(j.round.platformJumpTick, 103);
  EXPECT_LE(j.round.platformJumpTick, 137);
}

TEST(Falling, WalkingOffAfterAReLandingFallsTenPasses) {
  Jumper j(351.0f);
  j.PutOnPlatform();
  // Each pass adds 3 to the speed and then the speed to the height: 192 + 3 = 195, + 6 = 201, + 9
  // = 210. The tenth pass would give 327 + 30 = 357 and is held at the ground, 352.
  const float expected[] = {195, 201, 210, 222, 237, 255, 276, 300, 327, 352};
  for (float y : expected) {
    j.Step(false);
    EXPECT_EQ(j.round.playerY, y);
  }
  EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround);
  EXPECT_EQ(j.round.abovePlatformLevel, 0);
}

TEST(Falling, PlatformEdgesTable) {
  const struct {
    float worldX;
    bool falls;
  } cases[] = {{352, false}, {351, true}, {1503, false}, {1504, true}, {1728, true},
               {1729, false}, {3007, false}, {3008, true}};
  for (const auto& c : cases) {
    Jumper j(c.worldX);
    j.PutOnPlatform();
    j.Step(false);
    EXPECT_EQ(j.round.playerY != 192.0f, c.falls) << "worldX " << c.worldX;
  }
}

TEST(HoleDrop, SinksNinePassesStayingOnGround) {
  Jumper j(850.0f);
  // The same growing steps as a fall from a platform, but from 352 and with no ground to stop
  // them: 352 + 3 = 355, + 6 = 361, up to + 27 = 487.
  const float expected[] = {355, 361, 370, 382, 397, 415, 436, 460, 487};
  for (float y : expected) {
    j.Step(false);
    EXPECT_EQ(j.round.playerY, y);
    EXPECT_EQ(j.round.trackY, y);
    EXPECT_EQ(j.round.jumpPhase, JumpPhase::OnGround);
  }
}

TEST(HoleDrop, SpanEdgesAreOpen) {
  const struct {
    float worldX;
    bool drops;
  } cases[] = {{832, false}, {833, true}, {895, true}, {896, false},
               {2752, false}, {2753, true}, {2975, true}, {2976, false}};
  for (const auto& c : cases) {
    Jumper j(c.worldX);
    j.Step(false);
    EXPECT_EQ(j.round.playerY > 352.0f, c.drops) << "worldX " << c.worldX;
  }
}

TEST(HoleDrop, AGroundJumpLandingOverAHoleDropsInTheSamePass) {
  Jumper j(850.0f);
  j.round.worldX = 800.0f;
  // Pass 80 brings the arc back to 352 with the jump still running. Pass 81 lands and, now over
  // the hole, also takes the first drop of 3.
  for (int pass = 1; pass <= 80; ++pass) j.Step(pass == 1);
  j.round.worldX = 850.0f;
  j.Step(false);
  EXPECT_EQ(j.round.playerY, 355.0f);
}

}  // namespace
}  // namespace sr
