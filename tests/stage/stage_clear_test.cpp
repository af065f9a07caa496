// The stage can be won: a route found by the route finder (the same as
// examples/win-underground.keys, which runs on below the ground after the
// first hole) plays from the menu to GAME CLEAR and out.
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

TEST(StageClear, HoldingRightAndJumpingSixTimesWinsTheRound) {
  const struct {
    int passes;
    bool space;
  } route[] = {{118, false}, {159, true},  {116, false}, {80, true},   {189, false},
               {162, true},  {400, false}, {242, true},  {301, false}, {80, true},
               {245, false}, {404, true},  {1, false}};
  GameHarness h;
  h.StartRound();
  int played = 1;
  for (const auto& leg : route) {
    for (int i = 0; i < leg.passes; ++i) {
      ASSERT_EQ(h.game.scene, Scene::Playing) << "lost after " << played << " play passes";
      if (leg.space) {
        h.Pass({Key::Right, Key::Space});
      } else {
        h.Pass({Key::Right});
      }
      ++played;
    }
  }
  EXPECT_EQ(h.game.scene, Scene::Cleared);
  EXPECT_EQ(h.kit.Calls().back().text, "エンターを押すと終了します");
  // The winning pass drew the stage and the player, then the clear text.
  EXPECT_EQ(h.kit.Calls().size(), 481u + 1u + 2u);
  EXPECT_EQ(h.round().worldX, kRoundStart.worldX);  // already reset for a next round
  EXPECT_EQ(h.Pass(), PassResult::Continue);
  EXPECT_EQ(h.Pass({Key::Enter}), PassResult::Quit);
}

}  // namespace
}  // namespace sr
