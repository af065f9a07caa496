// Retry: a fresh round at once, from play, from GAME OVER and from GAME
// CLEAR, meaning the same on every replay of the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/frame_loop.h"
#include "game/trace_line.h"
#include "record/key_script.h"
#include "record/record_check.h"
#include "record/record_format.h"
#include "tests/support/game_harness.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

using testing::GameHarness;

// The winning example's round, from its second play pass on: its first play
// pass holds only Enter, which play ignores.
std::string WinningRoundAfterItsFirstPass() {
  const std::string script = ReadText(std::filesystem::path(EXAMPLES_DIR) / "win.keys");
  const std::size_t from = script.find("20 right");
  const std::size_t to = script.find("1          # GAME CLEAR");
  return script.substr(from, to - from);
}

struct Played {
  Scene scene = Scene::Menu;
  std::uint64_t roundPasses = 0;
  int clears = 0;
  std::string lastTrace;
};

Played Play(const std::string& script) {
  GameHarness h;
  Played played;
  for (const KeyMask keys : PassKeys(script)) {
    h.kit.SetKeys(KeysOf(keys));
    const Scene before = h.game.scene;
    RunPass(h.kit, h.game);
    if (h.game.scene == Scene::Cleared && before != Scene::Cleared) {
      ++played.clears;
      played.roundPasses = h.game.roundPasses;
    }
  }
  played.scene = h.game.scene;
  AppendTraceLine(played.lastTrace, 0, h.game);
  return played;
}

// However the round was started again, it is the same round: the winning
// keys win it in the same number of passes.
TEST(Retry, StartsTheSameRoundFromPlayGameOverAndGameClear) {
  const std::string round = WinningRoundAfterItsFirstPass();
  const Played plain = Play("1\n1 enter\n" + round);
  ASSERT_EQ(plain.clears, 1);
  // clang-format off
  const struct { const char* name; std::string script; int clears; } cases[] = {
    {"in play",       "1\n1 enter\n90 right\n1 retry\n" + round,                        1},
    {"at game over",  "1\n1 enter\n400 right\n1\n1 retry\n1\n" + round,                 1},
    {"at game clear", "1\n1 enter\n" + round + "1\n1 retry\n1\n" + round,               2},
    {"with enter",    "1\n1 enter\n400 right\n1\n1 retry enter\n1\n" + round,           0},
  };
  // clang-format on
  for (const auto& c : cases) {
    const Played played = Play(c.script);
    EXPECT_EQ(played.clears, c.clears) << c.name;
    if (c.clears > 0) {
      EXPECT_EQ(played.roundPasses, plain.roundPasses) << c.name;
      EXPECT_EQ(played.scene, Scene::Cleared) << c.name;
    }
  }
}

// Only the press counts: retry held on starts no round after the first.
TEST(Retry, HeldStartsOneRound) {
  const std::string start = "1\n1 enter\n90 right\n";
  EXPECT_EQ(Play(start + "1 retry\n30 retry right\n").lastTrace,
            Play(start + "1 retry\n30 right\n").lastTrace);
}

TEST(Retry, DoesNothingOnTheTitleMenuOrTheInstructions) {
  GameHarness h;
  h.Pass({Key::Retry});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  h.Pass({Key::Down});
  h.Pass({Key::Enter});
  ASSERT_EQ(h.game.scene, Scene::HowToPlay);
  h.Pass({Key::Retry});
  EXPECT_EQ(h.game.scene, Scene::HowToPlay);
}

// A session with retries is recorded, verifies, and its winning round is
// the last one started: the ghost races that round.
TEST(Retry, ASessionWithRetriesVerifiesAndKeepsTheRetriedRoundAsItsWin) {
  const std::string round = WinningRoundAfterItsFirstPass();
  const testsupport::TempDir dir;
  for (const std::string& script : {"1\n1 enter\n400 right\n1\n1 retry\n1\n" + round,
                                    "1\n1 enter\n90 right\n1 retry\n" + round}) {
    RecordedRun run(script, RecordPlace{"", dir.path() + "/run.keys"});
    run.Run();
    const RecordVerdict verdict = VerifyRecordText(ReadText(run.recorder_.paths().at(0)));
    ASSERT_EQ(verdict.status, 0) << verdict.message;
    ASSERT_TRUE(verdict.win);
    EXPECT_EQ(verdict.win->firstPass + verdict.win->time - 1, run.clearPass_);
    EXPECT_EQ(verdict.win->time, Play("1\n1 enter\n" + round).roundPasses);
    std::filesystem::remove(run.recorder_.paths().at(0));
  }
}

}  // namespace
}  // namespace sr
