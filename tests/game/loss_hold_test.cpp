// Hold on loss: the lost round's last picture stays for 30 passes with the
// spot marked, and the game, its record and its trace are the same with the
// hold on or off. Keys pressed during the hold wait for the pass after it.
#include "game/loss_hold.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "record/key_script.h"
#include "record/script_cursor.h"
#include "record/script_reader.h"
#include "record/session_record.h"
#include "shared/colors.h"
#include "tests/support/game_harness.h"
#include "tests/support/held_aware_run.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;
using testing::GameHarness;

class LossHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::ProcessTempDir() /
           ("hold-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(LossHoldTest, TheHoldChangesNoPassOfTheGame) {
  // A hole, back to the menu, spikes, back again, and a win.
  const std::string lose = ReadText(fs::path(EXAMPLES_DIR) / "lose-in-a-hole.keys");
  const std::string win = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  const std::string script = lose + "1 enter\n1\n1 enter\n400 right\n1 enter\n" + win;
  GameSettings holding;
  holding.holdOnLoss = true;
  HeldAwareRun off(script, dir_ / "off.keys", GameSettings{});
  HeldAwareRun on(script, dir_ / "on.keys", holding);
  const std::string offRecord = off.Run();
  const std::string onRecord = on.Run();
  EXPECT_EQ(off.heldPasses_, 0);
  EXPECT_EQ(on.heldPasses_, 2 * kLossHoldFrames);
  EXPECT_TRUE(on.markDrawn_);
  EXPECT_EQ(on.checks_, off.checks_);
  ASSERT_FALSE(on.checks_.empty());
  const auto afterStamp = [](const std::string& text) { return text.substr(text.find("Z\n")); };
  EXPECT_EQ(afterStamp(onRecord), afterStamp(offRecord));
  EXPECT_NE(onRecord.find("# result clear"), std::string::npos);
}

// The losing pass's play picture stays, without the GAME OVER that pass put
// over it and with the mark; GAME OVER comes after. Enter held from the
// hold's start acts once, in the first pass after it; a pause asked for
// meanwhile is dropped.
TEST_F(LossHoldTest, HoldsTheMarkedPlayPictureThenGameOverWithTheKeysPressedMeanwhile) {
  GameHarness h;
  h.game.extras.settings.holdOnLoss = true;
  h.StartRound();
  int playPasses = 0;
  while (h.game.scene == Scene::Playing && playPasses++ < 1000) h.Pass({Key::Right});
  ASSERT_EQ(h.game.scene, Scene::GameOver);
  EXPECT_FALSE(h.game.paused);  // the losing pass itself is no part of the hold
  std::vector<kit::DrawCall> play;
  bool gameOverDrawn = false;
  for (const kit::DrawCall& call : h.kit.Calls()) {
    if (call.kind == kit::DrawCall::Kind::Text) {
      gameOverDrawn = gameOverDrawn || call.text == "GAME OVER";
    } else {
      play.push_back(call);
    }
  }
  ASSERT_TRUE(gameOverDrawn);
  ASSERT_FALSE(play.empty());

  for (int pass = 1; pass <= kLossHoldFrames; ++pass) {
    SCOPED_TRACE(pass);
    h.kit.RequestPause();
    h.Pass({Key::Enter});
    EXPECT_EQ(h.game.paused, pass < kLossHoldFrames);
    EXPECT_EQ(h.game.held.shown, HeldMenu::None);
    EXPECT_EQ(h.game.scene, Scene::GameOver);
    // Drawn in the hold's first pass, and left as it is.
    const std::vector<kit::DrawCall>& calls = h.kit.Calls();
    ASSERT_EQ(calls.size(), play.size() + 8);
    for (std::size_t i = 0; i < play.size(); ++i) {
      EXPECT_TRUE(calls[i].kind == play[i].kind && calls[i].x == play[i].x &&
                  calls[i].y == play[i].y && calls[i].handle == play[i].handle)
          << "call " << i;
    }
    for (std::size_t i = play.size(); i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].kind, kit::DrawCall::Kind::Box);
      EXPECT_EQ(calls[i].color, i < play.size() + 4 ? kLossMarkColor : colorWhite);
    }
  }
  // The spike cell at column 16, row 11, at the scroll the stage was drawn
  // with: the red frame's outer edge 3 pixels outside it.
  const kit::DrawCall& top = h.kit.Calls()[play.size()];
  EXPECT_EQ(top.y, 352 - 3);
  EXPECT_EQ(top.y2, 352);
  EXPECT_EQ(top.x2 - top.x, 32 + 6);

  h.Pass({Key::Enter});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  EXPECT_FALSE(h.game.paused);
}

TEST_F(LossHoldTest, OffByDefaultAndNeverOnAWin) {
  for (const bool hold : {false, true}) {
    GameHarness h;
    h.game.extras.settings.holdOnLoss = hold;
    const ParsedScript won = ParsedOrFail(ReadText(fs::path(EXAMPLES_DIR) / "win.keys"));
    for (ScriptCursor cursor(won.lines); cursor.HasPass() && h.game.scene != Scene::Cleared;
         cursor.Advance()) {
      h.kit.SetKeys(cursor.keys());
      RunPass(h.kit, h.game);
      ASSERT_FALSE(h.game.paused);
    }
    h.Pass();
    EXPECT_FALSE(h.game.paused);
    EXPECT_EQ(h.game.scene, Scene::Cleared);
  }
  EXPECT_FALSE(Game{}.extras.settings.holdOnLoss);
}

}  // namespace
}  // namespace sr
