// A NEW BEST made in a session is the best run at once: the winning example
// played through the frame loop with the session recorded, then a retry from
// GAME CLEAR. The best run is on disk once the clear's pass is over, the retry
// races its ghost and offers its practice points, and GAME CLEAR keeps its
// NEW BEST while it shows.
#include "main/best_run_refresh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/script_cursor.h"
#include "stage/shipped_stage.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The script's keys, and what the game was at the passes that matter.
class Driver final : public PassObserver {
 public:
  Driver(const ParsedScript& script, PassObserver& next) : cursor_(script.lines), next_(next) {}

  void BeforePass(Game& game) override {
    if (!cursor_.HasPass()) return kit.CloseWindow();
    kit.SetKeys(cursor_.keys());
    sceneBefore = game.scene;
    next_.BeforePass(game);
  }

  bool AfterPass(const Game& game) override {
    cursor_.Advance();
    const bool goOn = next_.AfterPass(game);
    if (game.scene == Scene::Cleared) {
      if (sceneBefore != Scene::Cleared) clearTime = game.roundPasses;
      bestTimeOnClear = bestTimeOnClear || game.extras.bestTime.has_value();
      ++clearPasses;
      if (clearPasses == 1) bestOnDisk = std::filesystem::exists(folder + kBestRecordName);
    }
    if (game.scene == Scene::Playing && sceneBefore == Scene::Cleared) {
      ghostInRetry = game.extras.companion != nullptr;
      if (game.extras.practice != nullptr) pointsInRetry = game.extras.practice->size();
    }
    if (game.scene == Scene::Playing && clearPasses > 0) bestTimeLater = game.extras.bestTime;
    return goOn;
  }

  kit::HeadlessKit kit;
  std::string folder;
  Scene sceneBefore = Scene::Menu;
  std::uint64_t clearTime = 0;
  int clearPasses = 0;
  bool bestOnDisk = false;
  bool bestTimeOnClear = false;
  bool ghostInRetry = false;
  std::size_t pointsInRetry = 0;
  std::optional<std::uint64_t> bestTimeLater;

 private:
  ScriptCursor cursor_;
  PassObserver& next_;
};

TEST(BestRunRefresh, ANewBestIsTheGhostAndTheBestTimeOfTheNextRound) {
  std::string text = ReadWhole(EXAMPLES_DIR "/win.keys");
  ASSERT_FALSE(text.empty());
  // Leave out the Enter that ends the game: retry instead, and play on.
  text = text.substr(0, text.rfind("1 enter")) + "1 retry\n30 right\n";
  const ParsedScript script = ParseKeyScript(text);
  ASSERT_FALSE(script.error) << script.error->message;

  testsupport::TempDir dir("best-refresh");
  const std::string folder = dir.path() + "/records/";
  std::vector<std::string> logged;
  const LogLine log = [&logged](const std::string& line) { logged.push_back(line); };
  SessionRecorder recorder(RecordPlace{folder, ""}, log);
  StageChoices stages;
  stages.stages.push_back(&ShippedStage());
  stages.rows.push_back({});
  stages.ghosts.push_back(nullptr);
  PracticeChoices before;
  OfferPractice(std::nullopt, before);
  stages.practice.push_back(&before.offer);
  BestRunRefresh refresh(&recorder, recorder, folder, stages, log);
  Driver driver(script, refresh);
  driver.folder = folder;

  Game game;
  game.extras.practice = &before.offer;
  game.extras.settings.ghost = true;
  game.extras.settings.timer = true;
  ASSERT_EQ(RunGame(driver.kit, game, &driver), 0);
  recorder.Finish(game);

  ASSERT_NE(driver.clearTime, 0u) << "the example never reached GAME CLEAR";
  EXPECT_TRUE(driver.bestOnDisk) << "no best run on the pass after GAME CLEAR";
  EXPECT_FALSE(driver.bestTimeOnClear) << "GAME CLEAR would lose its NEW BEST";
  EXPECT_TRUE(driver.ghostInRetry) << "the retry races no ghost";
  EXPECT_EQ(driver.bestTimeLater, driver.clearTime);
  ASSERT_TRUE(stages.rows[0].bestPasses.has_value());
  EXPECT_EQ(*stages.rows[0].bestPasses, driver.clearTime);
  EXPECT_NE(stages.ghosts[0], nullptr);
  // The retry offers the best run's points beside the shipped route's.
  EXPECT_GT(driver.pointsInRetry, before.offer.size());
  ASSERT_NE(stages.practice[0], nullptr);
  EXPECT_EQ(stages.practice[0]->size(), driver.pointsInRetry);
  // The best run is the cleared round's record as the session went on.
  const std::optional<BestRun> best = LoadBestRun(folder, log);
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->round.time, driver.clearTime);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
}  // namespace sr
