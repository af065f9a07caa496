/*
 * Plays rounds through the frame loop on a headless kit and checks how scene, round state and
 * drawing follow one another. The earlier tests drive a GameHarness pass by pass, naming the keys
 * held in each; the last two give a kit and a game to RunGame and check its return value and the
 * EndKit count. A key counts as newly pressed only after a pass without it, so the empty passes
 * matter.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

TEST(RoundFlow, FirstPlayPassDrawsStageAtZeroAndPlayerAt39) {
  GameHarness h;
  h.StartRound();
  const auto& calls = h.kit.Calls();
  const kit::DrawCall& firstCell = calls[4];  // after the menu's four calls
  // Column 19 at 32 pixels a column is 608 with no scroll added, though scrollX is already -1
  // after the pass: the stage is drawn before the step.
  EXPECT_EQ(firstCell.x, 32 * 19);
  EXPECT_EQ(firstCell.y, 0);
  EXPECT_EQ(calls.back().x, 39);
  EXPECT_EQ(h.round().scrollX, -1.0f);
}

// Walks right into the first ground spike, then starts again.
TEST(RoundFlow, LosingResetsSoTheNextRoundStartsLikeTheFirst) {
  GameHarness h;
  h.StartRound();
  RoundState firstPass = h.round();
  int passes = 0;
  while (h.game.scene == Scene::Playing && passes < 1000) {
    h.Pass({Key::Right});
    ++passes;
  }
  ASSERT_EQ(h.game.scene, Scene::GameOver);
  EXPECT_EQ(h.kit.Calls().back().text, "エンターを押すとメニュー画面に戻ります");
  h.Pass({Key::Enter});
  // Lets go of Enter, so that the next press is a fresh one and can start the round from the menu.
  h.Pass();
  h.Pass({Key::Enter});
  ASSERT_EQ(h.game.scene, Scene::Playing);
  // The reset keeps jumpLift from the lost round, so that one field is evened out before the byte
  // comparison.
  firstPass.jumpLift = h.round().jumpLift;
  EXPECT_EQ(std::memcmp(&firstPass, &h.round(), sizeof firstPass), 0);
}

TEST(RoundFlow, DroppingThroughAHoleEndsTheRoundBelowTheScreen) {
  GameHarness h;
  h.StartRound();
  // Stand inside the first hole's drop span: sink nine passes, then lose.
  h.round().worldX = 850.0f;
  h.round().screenX = 850.0f + h.round().scrollX;
  int sinking = 0;
  while (h.game.scene == Scene::Playing) {
    h.round().screenX = 850.0f + h.round().scrollX - 1.0f;  // stay over the hole
    h.Pass();
    ++sinking;
  }
  EXPECT_EQ(sinking, 9);
  EXPECT_EQ(h.game.scene, Scene::GameOver);
}

TEST(RoundFlow, ClosingTheWindowEndsTheLoopAndEndKitRunsOnce) {
  for (Scene scene : {Scene::Menu, Scene::Playing, Scene::Cleared, Scene::GameOver,
                      Scene::HowToPlay}) {
    kit::HeadlessKit kit;
    Game game;
    struct CloseAfterThree : PassObserver {
      explicit CloseAfterThree(kit::HeadlessKit& k, Scene s) : kit(k), scene(s) {}
      void BeforePass(Game& g) override {
        // The first pass runs on the menu, the scene under test is put in before the second, and
        // the window closes as the fourth begins; a fifth call would show a loop that ran on.
        if (++passes == 2) g.scene = scene;
        if (passes == 4) kit.CloseWindow();
      }
      kit::HeadlessKit& kit;
      Scene scene;
      int passes = 0;
    } observer(kit, scene);
    EXPECT_EQ(RunGame(kit, game, &observer), 0);
    EXPECT_EQ(observer.passes, 4);
    EXPECT_EQ(kit.EndKitCount(), 1);
  }
}

TEST(RoundFlow, AKitThatCannotStartIsReportedAsFailure) {
  kit::HeadlessKit kit;
  kit.FailInit();
  Game game;
  EXPECT_EQ(RunGame(kit, game), 1);
  EXPECT_EQ(kit.PresentCount(), 0);
  EXPECT_EQ(kit.EndKitCount(), 1);
}

}  // namespace
}  // namespace sr
