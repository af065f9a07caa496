// Motion is drawing only: a record made with it on is the record made with it
// off, pass for pass. Its loss beat holds GAME OVER back for the hold's
// passes, its flash stays under the luminance change that makes a flash and
// comes at most once a second, and each new screen fades in from black.
#include "game/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/loss_beat.h"
#include "game/loss_hold.h"
#include "record/record_check.h"
#include "stage/stage_edit.h"
#include "tests/support/game_harness.h"
#include "tests/support/held_aware_run.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;
using testing::GameHarness;

GameSettings WithMotion(bool on) {
  GameSettings settings;
  settings.motion = on;
  return settings;
}

// The see-through boxes of a pass: the flash's white and the fade's black.
int SeeThroughAlpha(const std::vector<kit::DrawCall>& calls, kit::Color rgb) {
  int alpha = 0;
  for (const kit::DrawCall& call : calls) {
    if (call.kind != kit::DrawCall::Kind::Box || (call.color >> 24) == 0xFF) continue;
    if ((call.color & 0xFFFFFFu) == rgb) alpha = static_cast<int>(call.color >> 24);
  }
  return alpha;
}
constexpr kit::Color kWhite = 0xFFFFFF, kBlack = 0x000000;

bool DrewText(const std::vector<kit::DrawCall>& calls, const std::string& text) {
  for (const kit::DrawCall& call : calls) {
    if (call.kind == kit::DrawCall::Kind::Text && call.text == text) return true;
  }
  return false;
}

class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        testsupport::ProcessTempDir() /
        ("motion-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A hole, back to the menu, spikes, back again, and a win; recorded with
// motion off and on. The records are one record, each verifies, and the
// game with motion on passes every check of the record made with it off.
TEST_F(MotionTest, ARecordMadeWithMotionOnIsTheRecordMadeWithItOff) {
  const std::string lose = ReadText(fs::path(EXAMPLES_DIR) / "lose-in-a-hole.keys");
  const std::string win = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  const std::string script = lose + "1 enter\n1\n1 enter\n400 right\n1 enter\n" + win;
  HeldAwareRun off(script, dir_ / "off.keys", WithMotion(false));
  HeldAwareRun on(script, dir_ / "on.keys", WithMotion(true));
  const std::string offRecord = off.Run();
  const std::string onRecord = on.Run();
  EXPECT_EQ(off.heldPasses_, 0);
  EXPECT_EQ(on.heldPasses_, 2 * kLossHoldFrames);  // the two beats
  EXPECT_FALSE(on.markDrawn_);                     // the mark is hold on loss's
  ASSERT_FALSE(on.checks_.empty());
  EXPECT_EQ(on.checks_, off.checks_);
  const auto afterStamp = [](const std::string& text) { return text.substr(text.find("Z\n")); };
  EXPECT_EQ(afterStamp(onRecord), afterStamp(offRecord));
  for (const std::string* record : {&offRecord, &onRecord}) {
    const RecordVerdict verdict = VerifyRecordText(*record);
    EXPECT_EQ(verdict.status, 0) << verdict.message;
    EXPECT_EQ(verdict.result.rfind("clear", 0), 0u) << verdict.result;
  }
}

// The losing pass and the hold show the round without GAME OVER, the hero
// falling out of the picture; GAME OVER comes after, fading in from black.
TEST_F(MotionTest, GameOverWaitsForTheBeatAndFadesIn) {
  GameHarness h;
  h.game.extras.settings.motion = true;
  h.StartRound();
  for (int i = 0; i < 1000 && h.game.scene == Scene::Playing; ++i) h.Pass({Key::Right});
  ASSERT_EQ(h.game.scene, Scene::GameOver);
  std::vector<int> heroY;
  for (int frame = 0; frame <= kLossHoldFrames; ++frame) {
    SCOPED_TRACE(frame);
    if (frame > 0) h.Pass();
    EXPECT_EQ(h.game.paused, frame > 0 && frame < kLossHoldFrames);
    EXPECT_FALSE(DrewText(h.kit.Calls(), "GAME OVER"));
    EXPECT_EQ(SeeThroughAlpha(h.kit.Calls(), kBlack), 0);
    for (const kit::DrawCall& call : h.kit.Calls()) {
      if (call.kind == kit::DrawCall::Kind::Part && call.part.top == 0) heroY.push_back(call.y);
    }
  }
  ASSERT_EQ(heroY.size(), static_cast<std::size_t>(kLossHoldFrames + 1));
  EXPECT_LT(heroY[6], heroY[0]);           // a hop
  EXPECT_GE(heroY[kLossHoldFrames], 480);  // and out of the picture
  int lastFade = 256;
  for (int pass = 0; pass < kFadeFrames; ++pass) {
    h.Pass();
    EXPECT_TRUE(DrewText(h.kit.Calls(), "GAME OVER"));
    const int fade = SeeThroughAlpha(h.kit.Calls(), kBlack);
    EXPECT_GT(fade, 0);
    EXPECT_LT(fade, lastFade);
    lastFade = fade;
  }
  h.Pass();
  EXPECT_EQ(SeeThroughAlpha(h.kit.Calls(), kBlack), 0);
}

// sRGB to linear light, as relative luminance is reckoned.
double Linear(int level) {
  const double c = level / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// White drawn at alpha over any colour raises no channel's linear light, and
// so no pixel's relative luminance, by 0.1 or more: the flash is not even a
// flash as the guidelines count them.
TEST(MotionFlash, ItsWhiteLiftsNoPixelByATenthOfLuminance) {
  for (int frame = 0; frame < kLossHoldFrames + 1; ++frame) {
    const int alpha = FlashAlpha(frame);
    ASSERT_LE(alpha, kFlashPeakAlpha);
    for (int level = 0; level < 256; ++level) {
      const int blended = level + (alpha * (255 - level)) / 255;
      ASSERT_LT(Linear(blended) - Linear(level), 0.1) << "alpha " << alpha << " level " << level;
    }
    // One rise and one fall: no pass brightens after the flash has dimmed.
    if (frame > kFlashRiseFrames) {
      EXPECT_LE(FlashAlpha(frame), FlashAlpha(frame - 1));
    }
  }
  EXPECT_EQ(FlashAlpha(kFlashRiseFrames), kFlashPeakAlpha);
}

// A stage whose spike the hero meets in a few passes, lost again and again
// at once: a loss less than a second after the last flash gets none, so no
// second holds more than one (the guidelines allow three). Where the
// platform asks for less motion, no loss flashes at all and the beat stays.
TEST(MotionFlash, AtMostOneFlashASecondAndNoneWhenLessMotionIsAsked) {
  StageEdit edit(NewStage(kNewStageColumns));
  edit.Paint(kGrassRow - 1, 4, Spike);
  const Stage stage = edit.stage();
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    GameHarness h;
    h.game.stage = &stage;
    h.game.extras.settings.motion = true;
    h.game.extras.reducedMotion = reduced;
    h.StartRound();
    std::vector<int> flash;  // the white in each displayed frame
    int losses = 0, heldPasses = 0;
    for (int pass = 0; pass < 2000; ++pass) {
      const Scene before = h.game.scene;
      h.Pass({before == Scene::GameOver ? Key::Retry : Key::Right});
      if (h.game.paused) ++heldPasses;
      if (before == Scene::Playing && h.game.scene == Scene::GameOver) ++losses;
      flash.push_back(SeeThroughAlpha(h.kit.Calls(), kWhite));
    }
    ASSERT_GE(losses, 20);
    EXPECT_GE(heldPasses, losses * (kLossHoldFrames - 1));
    std::vector<std::size_t> onsets;
    for (std::size_t i = 0; i < flash.size(); ++i) {
      if (flash[i] > 0 && (i == 0 || flash[i - 1] == 0)) onsets.push_back(i);
    }
    if (reduced) {
      EXPECT_TRUE(onsets.empty());
      continue;
    }
    EXPECT_GE(onsets.size(), 10u);
    EXPECT_LT(onsets.size(), static_cast<std::size_t>(losses)) << "every loss flashed";
    for (std::size_t i = 1; i < onsets.size(); ++i) {
      EXPECT_GE(onsets[i] - onsets[i - 1], kFramesBetweenFlashes);
    }
  }
}

// Into a round and out to the pause menu and back: the round's first passes
// fade in, the pause menu, drawn over the kept picture, never.
TEST(MotionFade, NewScreensFadeInAndThePauseMenuNever) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    GameHarness h;
    h.game.extras.settings.motion = on;
    h.Idle(20);
    h.Pass({Key::Enter});
    std::vector<int> fades = {SeeThroughAlpha(h.kit.Calls(), kBlack)};
    for (int i = 0; i < kFadeFrames; ++i) {
      h.Pass({Key::Right});
      fades.push_back(SeeThroughAlpha(h.kit.Calls(), kBlack));
    }
    EXPECT_EQ(fades.back(), 0);
    if (on) {
      EXPECT_EQ(fades.front(), 255 * kFadeFrames / (kFadeFrames + 1));
      for (std::size_t i = 1; i + 1 < fades.size(); ++i) EXPECT_LT(fades[i], fades[i - 1]);
    } else {
      EXPECT_EQ(fades, std::vector<int>(fades.size(), 0));
    }
    h.kit.RequestPause();
    for (int i = 0; i < 20; ++i) {
      h.Pass();
      ASSERT_EQ(h.game.held.shown, HeldMenu::Pause);
      EXPECT_EQ(SeeThroughAlpha(h.kit.Calls(), kBlack), 0);
    }
  }
}

}  // namespace
}  // namespace sr
