#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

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
  h.Pass();
  h.Pass({Key::Enter});
  ASSERT_EQ(h.game.scene, Scene::Playing);
  firstPass.jumpLift = h.round().jumpLift;
  EXPECT_EQ(std::memcmp(&firstPass, &h.round(), sizeof firstPass), 0);
}

// Standing over the first hole the player sinks 3, 6, 9, ... pixels a pass,
// still on the ground as far as jumping goes, and the pass that takes it past
// the screen's bottom edge ends the round.
TEST(RoundFlow, SinkingThroughAHoleTakesNinePassesThenEndsTheRound) {
  GameHarness h;
  h.StartRound();
  const int heights[] = {355, 361, 370, 382, 397, 415, 436, 460, 487};
  for (std::size_t pass = 0; pass < 9; ++pass) {
    ASSERT_EQ(h.game.scene, Scene::Playing) << "pass " << pass + 1;
    // Stage x 849 after this pass's scroll: inside the drop span 832 < x < 896.
    h.round().screenX = 850.0f + h.round().scrollX - 1.0f;
    h.Pass();
    const kit::DrawCall& player = h.kit.Calls()[481];
    EXPECT_EQ(h.kit.ImageName(player.handle), "hito.png");
    EXPECT_EQ(player.y, heights[pass]) << "pass " << pass + 1;
    if (pass < 8) {
      EXPECT_EQ(h.round().worldX, 849.0f);
      EXPECT_EQ(h.round().trackY, static_cast<float>(heights[pass])) << "pass " << pass + 1;
      EXPECT_EQ(h.round().jumpPhase, JumpPhase::OnGround) << "pass " << pass + 1;
    }
  }
  EXPECT_EQ(h.game.scene, Scene::GameOver);
  EXPECT_EQ(h.kit.Calls().back().text, "エンターを押すとメニュー画面に戻ります");
}

TEST(RoundFlow, ClosingTheWindowEndsTheLoopAndEndKitRunsOnce) {
  for (Scene scene :
       {Scene::Menu, Scene::Playing, Scene::Cleared, Scene::GameOver, Scene::HowToPlay}) {
    kit::HeadlessKit kit;
    Game game;
    struct CloseAfterThree : PassObserver {
      explicit CloseAfterThree(kit::HeadlessKit& k, Scene s) : kit(k), scene(s) {}
      void BeforePass(Game& g) override {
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
