/*
 * Runs the horizontal step pass by pass and checks the player's place on the screen (screenX)
 * against the place on the stage (worldX) while the stage scrolls left. The scroll takes 1 from
 * screenX in each pass until it ends, and a held key moves the player by 3. worldX follows from
 * screenX - scrollX, but is taken before a right move and before the left edge holds the player
 * back. The last test checks where the player is drawn.
 */
#include "stage/scrolling.h"

#include <gtest/gtest.h>

#include "stage/shipped_stage.h"
#include "tests/support/game_harness.h"

namespace sr {
namespace {

Input Holding(std::initializer_list<Key> keys) {
  Input input;
  for (Key key : keys) input.keyState[kit::Index(key)] = true;
  return input;
}

TEST(Scrolling, IdlePlayerIsCarriedByTheLeftEdgeFromPass41) {
  RoundState r;
  const Input none;
  for (int pass = 1; pass <= 40; ++pass) HorizontalStep(ShippedStage(), r, none);
  EXPECT_EQ(r.screenX, 0.0f);
  EXPECT_EQ(r.worldX, 40.0f);
  HorizontalStep(ShippedStage(), r, none);
  EXPECT_EQ(r.screenX, 0.0f);
  EXPECT_EQ(r.worldX, 41.0f);
  HorizontalStep(ShippedStage(), r, none);
  EXPECT_EQ(r.worldX, 42.0f);
}

TEST(Scrolling, StopsAfter2561PassesAtMinus2560) {
  RoundState r;
  const Input none;
  for (int pass = 1; pass <= 2560; ++pass) HorizontalStep(ShippedStage(), r, none);
  EXPECT_EQ(r.scrollX, -2560.0f);
  EXPECT_EQ(r.scrollSpeed, 1);
  HorizontalStep(ShippedStage(), r, none);
  EXPECT_EQ(r.scrollX, -2560.0f);
  EXPECT_EQ(r.scrollSpeed, 0);
  // The pushed player's worldX settles at 2560 in the next pass and then
  // stays: no more drift.
  HorizontalStep(ShippedStage(), r, none);
  EXPECT_EQ(r.worldX, 2560.0f);
  HorizontalStep(ShippedStage(), r, none);
  EXPECT_EQ(r.worldX, 2560.0f);
  EXPECT_EQ(r.screenX, 0.0f);
}

TEST(Scrolling, RightKeyStopsAtTheRightEdgeAndReachesWorldXOneLater) {
  RoundState r;
  const Input right = Holding({Key::Right});
  HorizontalStep(ShippedStage(), r, right);
  EXPECT_EQ(r.screenX, 42.0f);
  EXPECT_EQ(r.worldX, 40.0f);  // the move counts from the next pass
  HorizontalStep(ShippedStage(), r, right);
  EXPECT_EQ(r.worldX, 43.0f);
  // Right gains 3 - 1 = 2 a pass while scrolling, so from 44 the edge at 608 is 282 passes away;
  // 400 are enough and end well before the scroll does.
  for (int pass = 0; pass < 400; ++pass) HorizontalStep(ShippedStage(), r, right);
  EXPECT_EQ(r.screenX, 608.0f);
}

TEST(Scrolling, AfterTheScrollEndsTheRightEdgeIsStageX3168) {
  RoundState r;
  r.scrollX = -2560.0f;
  r.scrollSpeed = 0;
  r.screenX = 600.0f;
  const Input right = Holding({Key::Right});
  // Without scroll the passes give 603, 606, then 609 cut to 608; worldX catches up one pass
  // later, at 608 + 2560.
  for (int pass = 0; pass < 5; ++pass) HorizontalStep(ShippedStage(), r, right);
  EXPECT_EQ(r.screenX, 608.0f);
  EXPECT_EQ(r.worldX, 3168.0f);
}

TEST(Scrolling, LeftAgainstTheEdgeAndBothKeys) {
  RoundState r;
  r.screenX = 0.0f;
  r.worldX = 0.0f;
  HorizontalStep(ShippedStage(), r, Holding({Key::Left}));
  EXPECT_EQ(r.screenX, 0.0f);
  EXPECT_EQ(r.worldX, r.screenX - r.scrollX - 3.0f);

  RoundState both;
  // Both keys cancel out on the screen, leaving the scroll: 40 - 1 = 39. worldX sees only the left
  // move: 36 + 1 = 37.
  HorizontalStep(ShippedStage(), both, Holding({Key::Left, Key::Right}));
  EXPECT_EQ(both.screenX, 39.0f);
  EXPECT_EQ(both.worldX, 37.0f);
}

TEST(Scrolling, PlayerIsDrawnAtTruncatedCoordinates) {
  kit::HeadlessKit kit;
  kit.InitKit();
  RoundState r;
  r.screenX = 12.99f;
  r.playerY = 344.14804f;
  DrawPlayer(kit, r, 0);
  ASSERT_EQ(kit.Calls().size(), 1u);
  EXPECT_EQ(kit.Calls()[0].x, 12);
  EXPECT_EQ(kit.Calls()[0].y, 344);
}

}  // namespace
}  // namespace sr
