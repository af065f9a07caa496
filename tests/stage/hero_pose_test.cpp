// Motion's hero: which way he faces and which picture he shows after a pass,
// and how those pictures are cut from his one image.
#include "stage/hero_pose.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/headless/headless_kit.h"
#include "stage/hero_draw.h"

namespace sr {
namespace {

using F = HeroFacing;
using P = HeroPose;

// Sets just the three fields these tests vary. The track's height defaults to the ground, so a
// hero on a platform has to pass kPlatformY for both.
RoundState At(JumpPhase phase, float playerY, float trackY = kGroundY) {
  RoundState round;
  round.jumpPhase = phase;
  round.playerY = playerY;
  round.trackY = trackY;
  return round;
}

Input Holding(bool left, bool right) {
  Input input;
  input.keyState[kit::Index(Key::Left)] = left;
  input.keyState[kit::Index(Key::Right)] = right;
  return input;
}

// The look after a pass depends on the look before it, the round before and after moving, and the
// keys held.
TEST(HeroPose, FacingAndPoseFollowTheKeysAndTheRound) {
  const RoundState ground = At(JumpPhase::OnGround, kGroundY);
  const RoundState platform = At(JumpPhase::OnPlatform, kPlatformY, kPlatformY);
  // The number in a look counts running passes and picks a picture for five of them: 1 to 5 give
  // Run1, 6 to 10 Run2, and 21 comes round to Run1 without the count starting over. Any other pose
  // sets it to 0. Heights grow downwards, so 300 to 305 is coming down; with equal heights in the
  // air the last pose stays. Sinking into a hole shows the fall although the phase is still
  // OnGround, because the track height has moved.
  const struct {
    const char* what;
    HeroLook last;
    RoundState start, moved;
    bool left, right;
    HeroLook expected;
  } cases[] = {
      // clang-format off
      {"standing", {}, ground, ground, false, false, {F::Right, P::Stand, 0}},
      {"carried by the scroll, he keeps facing left",
       {F::Left, P::Stand, 0}, ground, ground, false, false, {F::Left, P::Stand, 0}},
      {"first pass walking right", {}, ground, ground, false, true, {F::Right, P::Run1, 1}},
      {"walking left turns him", {F::Right, P::Run3, 12}, ground, ground, true, false,
       {F::Left, P::Run3, 13}},
      {"the next picture after five passes", {F::Left, P::Run1, 5}, ground, ground, true, false,
       {F::Left, P::Run2, 6}},
      {"the cycle goes round", {F::Right, P::Run4, 20}, ground, ground, false, true,
       {F::Right, P::Run1, 21}},
      {"both keys: he stops where he faced", {F::Left, P::Run2, 7}, ground, ground, true, true,
       {F::Left, P::Stand, 0}},
      {"running on a platform", {}, platform, platform, false, true, {F::Right, P::Run1, 1}},
      {"rising from the ground", {F::Right, P::Run2, 8}, ground,
       At(JumpPhase::GroundJump, kGroundY - 7.85f), false, false, {F::Right, P::Jump, 0}},
      {"coming down", {F::Right, P::Jump, 0}, At(JumpPhase::GroundJump, 300.0f),
       At(JumpPhase::GroundJump, 305.0f), false, false, {F::Right, P::Fall, 0}},
      {"top of the arc after rising", {F::Right, P::Jump, 0}, At(JumpPhase::GroundJump, 270.0f),
       At(JumpPhase::GroundJump, 270.0f), false, false, {F::Right, P::Jump, 0}},
      {"top of the arc after falling", {F::Right, P::Fall, 0}, At(JumpPhase::PlatformJump, 150.0f),
       At(JumpPhase::PlatformJump, 150.0f), false, false, {F::Right, P::Fall, 0}},
      {"turning in the air", {F::Right, P::Jump, 0}, At(JumpPhase::PlatformJump, 180.0f),
       At(JumpPhase::PlatformJump, 175.0f), true, false, {F::Left, P::Jump, 0}},
      {"walked off a platform", {F::Right, P::Run2, 9}, platform,
       At(JumpPhase::Falling, kPlatformY + 1.0f), false, true, {F::Right, P::Fall, 0}},
      {"sinking into a hole", {F::Right, P::Run1, 3}, At(JumpPhase::OnGround, kGroundY),
       At(JumpPhase::OnGround, kGroundY + 4.0f, kGroundY + 4.0f), false, true,
       {F::Right, P::Fall, 0}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NextHeroLook(c.last, c.start, c.moved, Holding(c.left, c.right)), c.expected);
  }
}

// One piece of the hero's image and where on the screen it lands.
struct Cut {
  int x, y;
  kit::ImagePart part;
};

// Draws at (100, 352) on a kit without a screen and returns the pieces in drawing order. It
// expects pieces only, so it does not suit standing right, which is drawn as one whole image.
std::vector<Cut> CutsDrawn(const HeroLook& look) {
  kit::HeadlessKit kit;
  kit.InitKit();
  kit.ClearBackBuffer();
  DrawHero(kit, 100, 352, 0, look);
  std::vector<Cut> cuts;
  for (const kit::DrawCall& call : kit.Calls()) {
    EXPECT_EQ(call.kind, kit::DrawCall::Kind::Part);
    cuts.push_back({call.x, call.y, call.part});
  }
  return cuts;
}

// Order is compared too, since later pieces cover earlier ones.
void ExpectCuts(const std::vector<Cut>& drawn, const std::vector<Cut>& expected) {
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].x, expected[i].x);
    EXPECT_EQ(drawn[i].y, expected[i].y);
    const kit::ImagePart &a = drawn[i].part, &b = expected[i].part;
    EXPECT_TRUE(a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
                a.mirrored == b.mirrored);
  }
}

// The plain look needs no cutting: one call, with the position and image handle passed through
// unchanged.
TEST(HeroDraw, StandingRightIsTheStillPicture) {
  kit::HeadlessKit kit;
  kit.InitKit();
  kit.ClearBackBuffer();
  DrawHero(kit, 100, 352, 3, HeroLook{});
  // The checks below read the first call, so the test must stop if there is none.
  ASSERT_EQ(kit.Calls().size(), 1u);
  EXPECT_EQ(kit.Calls()[0].kind, kit::DrawCall::Kind::Image);
  EXPECT_EQ(kit.Calls()[0].x, 100);
  EXPECT_EQ(kit.Calls()[0].y, 352);
  EXPECT_EQ(kit.Calls()[0].handle, 3);
}

// The legs first, so that a lifted one tucks under the tunic; facing left
// every cut lands mirrored about the picture's middle, the moves too.
TEST(HeroDraw, LegsMoveForThePoseAndTheWholeMirrorsFacingLeft) {
  // At rest the leg pieces lie at x 100 and 117, y 378, which is 352 + 26. Run1 spreads them by 3
  // each way, to 97 and 120.
  ExpectCuts(CutsDrawn({F::Right, P::Run1, 0}), {{97, 378, {0, 26, 17, 6, false}},
                                                 {120, 378, {17, 26, 15, 6, false}},
                                                 {100, 352, {0, 0, 32, 26, false}}});
  // Mirrored in a width of 32, the first leg rests at 100 + 32 - 17 = 115, and its move of -3
  // becomes +3, giving 118. The second rests at 100 and goes to 97.
  ExpectCuts(CutsDrawn({F::Left, P::Run1, 0}), {{118, 378, {0, 26, 17, 6, true}},
                                                {97, 378, {17, 26, 15, 6, true}},
                                                {100, 352, {0, 0, 32, 26, true}}});
  // Standing left goes through the same cuts with no moves, which shows the mirrored resting
  // places, 115 and 100.
  ExpectCuts(CutsDrawn({F::Left, P::Stand, 0}), {{115, 378, {0, 26, 17, 6, true}},
                                                 {100, 378, {17, 26, 15, 6, true}},
                                                 {100, 352, {0, 0, 32, 26, true}}});
  // A jump also lifts the legs: the first by 3, from 378 to 375, the second by 1, to 377.
  ExpectCuts(CutsDrawn({F::Right, P::Jump, 0}), {{99, 375, {0, 26, 17, 6, false}},
                                                 {119, 377, {17, 26, 15, 6, false}},
                                                 {100, 352, {0, 0, 32, 26, false}}});
}

}  // namespace
}  // namespace sr
