// The stages that ship beside the first one: each reads, agrees with its
// tiles, shows its goal when the scroll ends, and is won by its key script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "stage/stage_rules_from_tiles.h"
#include "tests/support/recorded_run.h"

namespace sr {
namespace {

std::vector<std::filesystem::path> NewStages() {
  std::vector<std::filesystem::path> stages;
  for (const auto& entry : std::filesystem::directory_iterator(STAGES_DIR)) {
    if (entry.path().extension() == ".stage" && entry.path().stem() != "shipped") {
      stages.push_back(entry.path());
    }
  }
  std::sort(stages.begin(), stages.end());
  return stages;
}

// Plays a key script through the whole game, from the title, on a stage.
class StageScriptRun final : public PassObserver {
 public:
  StageScriptRun(const Stage& stage, const std::string& script)
      : script_(ParsedOrFail(script)), cursor_(script_.lines) {
    game_.stage = &stage;
  }
  void BeforePass(Game& game) override {
    if (!cursor_.HasPass()) return kit_.CloseWindow();
    kit_.SetKeys(cursor_.keys());
    before_ = game.scene;
  }
  bool AfterPass(const Game& game) override {
    cursor_.Advance();
    if (game.scene == Scene::Cleared && before_ == Scene::Playing && clearedAfter_ == 0) {
      clearedAfter_ = game.roundPasses;
    }
    if (game.scene == Scene::GameOver) lost_ = true;
    return true;
  }
  void Run() { RunGame(kit_, game_, this); }

  std::uint64_t clearedAfter_ = 0;  // play passes of the won round
  bool lost_ = false;

 private:
  kit::HeadlessKit kit_;
  Game game_;
  ParsedScript script_;
  ScriptCursor cursor_;
  Scene before_ = Scene::Menu;
};

TEST(StageSet, AtLeastEightStagesShip) { EXPECT_GE(NewStages().size(), 8u); }

TEST(StageSet, EachReadsAndAgreesWithItsTiles) {
  std::vector<std::uint64_t> hashes;
  for (const std::filesystem::path& path : NewStages()) {
    const StageRead read = ReadStageFile(path.string());
    ASSERT_TRUE(read.stage) << read.error;
    const Stage& stage = *read.stage;
    EXPECT_EQ(TablesAgainstTiles(stage), std::vector<std::string>{}) << path;
    // The goal's cells lie wholly on the screen once the scroll has ended.
    const float goalLeft = stage.rules.goalX + 32.0f;
    EXPECT_GE(goalLeft, stage.rules.scrollEnd) << path;
    EXPECT_LE(goalLeft + 64.0f, stage.rules.scrollEnd + 640.0f) << path;
    hashes.push_back(StageHash(stage));
  }
  std::sort(hashes.begin(), hashes.end());
  EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());
}

TEST(StageSet, EachIsWonByItsKeyScript) {
  for (const std::filesystem::path& path : NewStages()) {
    const StageRead read = ReadStageFile(path.string());
    ASSERT_TRUE(read.stage) << read.error;
    std::filesystem::path keys = path;
    keys.replace_extension(".keys");
    StageScriptRun run(*read.stage, ReadText(keys));
    run.Run();
    EXPECT_FALSE(run.lost_) << keys;
    EXPECT_GT(run.clearedAfter_, 0u) << keys;
  }
}

// On some stages the goal is on the screen well before the scroll ends: a
// round that keeps right wins sooner, so how fast one runs shows in the time.
TEST(StageSet, SomeStagesAreWonBeforeTheScrollEnds) {
  int early = 0;
  for (const std::filesystem::path& path : NewStages()) {
    const Stage stage = *ReadStageFile(path.string()).stage;
    std::filesystem::path keys = path;
    keys.replace_extension(".keys");
    StageScriptRun run(stage, ReadText(keys));
    run.Run();
    if (static_cast<float>(run.clearedAfter_) + 60.0f < stage.rules.scrollEnd) ++early;
  }
  EXPECT_GE(early, 3);
}

}  // namespace
}  // namespace sr
