// scroll-runner-replay RECORD --verify on records of stages other than the
// built-in one: the game's stage files beside the tool, the player's stages
// folder and a --stage FILE are where a record's stage is found; a record of
// a stage in none of them is one line naming the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_run.h"

namespace replay {
namespace {

namespace fs = std::filesystem;

const fs::path kStages = REPLAY_STAGES_DIR;
const fs::path kTestRoad = REPLAY_TEST_ROAD;

// The tool with the player's data folder at data (so the user's own stages
// stay out of the test).
ToolResult Verify(const std::string& args, const std::string& data, const fs::path& logs) {
  return RunShell("XDG_DATA_HOME=" + Quoted(data) + " " + Quoted(REPLAY_EXE) + " " + args, logs);
}

std::string StageLineOf(const sr::Stage& stage) {
  return "# stage " + sr::StageHashText(stage) + " " + stage.header.nameEn;
}

std::vector<fs::path> NewStages() {
  std::vector<fs::path> stages;
  for (const auto& entry : fs::directory_iterator(kStages)) {
    if (entry.path().extension() == ".stage" && entry.path().stem() != "shipped") {
      stages.push_back(entry.path());
    }
  }
  std::sort(stages.begin(), stages.end());
  return stages;
}

// Each stage the game ships has a winning record beside it, in
// stages/records/, made by the game's recorder; the tool finds its stage
// among the game's own and sees it won.
TEST(StageVerifyTool, EachShippedStagesRecordIsAWin) {
  const testsupport::TempDir data;
  const std::vector<fs::path> stages = NewStages();
  ASSERT_GE(stages.size(), 8u);
  for (const fs::path& stagePath : stages) {
    const sr::StageRead read = sr::ReadStageFile(stagePath.string());
    ASSERT_TRUE(read.stage) << read.error;
    const fs::path record = kStages / "records" / (stagePath.stem().string() + ".keys");
    const std::string text = ReadFile(record);
    ASSERT_FALSE(text.empty()) << "no record " << record;
    // The third line, after the header and the time stamp.
    std::size_t start = 0;
    for (int line = 0; line < 2 && start != std::string::npos; ++line) {
      start = text.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    ASSERT_NE(start, std::string::npos) << record;
    EXPECT_EQ(text.substr(start, text.find('\n', start) - start), StageLineOf(*read.stage))
        << record;
    const ToolResult result =
        Verify(Quoted(record.string()) + " --verify", data.path(), data.path());
    EXPECT_EQ(result.exitCode, 0) << record << ": " << result.out << result.err;
    EXPECT_NE(result.out.find(" checks, result clear "), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "") << record;
  }
}

// A record of a stage the game does not ship: made by the game's recorder on
// the stage's file, then verified with the stage in each place the tool
// looks, and without it.
TEST(StageVerifyTool, ARecordFindsItsStageWhereTheGameWould) {
  const testsupport::TempDir dir;
  const std::string script = dir / "hold-right.keys";
  std::ofstream(script) << "1\n1 enter\n900 right\n1 enter\n";
  const std::string record = dir / "test-road-record.keys";
  const ToolResult made =
      RunShell(Quoted(REPLAY_RECORD_MAKER) + " --stage " + Quoted(kTestRoad.string()) + " " +
                   Quoted(script) + " " + Quoted(record),
               dir.path());
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const sr::StageRead road = sr::ReadStageFile(kTestRoad.string());
  ASSERT_TRUE(road.stage) << road.error;
  const std::string hash = sr::StageHashText(*road.stage);

  const std::string empty = dir / "no-stages";
  const std::string players = dir / "player";
  fs::create_directories(fs::path(players) / "scroll-runner" / "stages");
  fs::copy_file(kTestRoad, fs::path(players) / "scroll-runner" / "stages" / "road.stage");
  // The player's folder holding a file that is no stage changes nothing.
  std::ofstream(fs::path(players) / "scroll-runner" / "stages" / "broken.stage") << "grid 5\n";
  const std::string bad = dir / "bad.stage";
  std::ofstream(bad) << "scroll-runner-stage 1\ngrid 5\n";
  const std::string won = record + ": 903 passes, 2 checks, result clear ";
  const std::string missing =
      record + ": the record's stage \"Test Road\" (" + hash + ") is not here\n";
  const struct {
    const char* name;
    std::string args;
    std::string data;
    int exitCode;
    std::string out;  // the start of standard output
    std::string err;
  } cases[] = {
      {"nowhere", "", empty, 4, missing, ""},
      {"another stage named", " --stage " + Quoted((kStages / "06-dash.stage").string()), empty, 4,
       missing, ""},
      {"named on the command line", " --stage " + Quoted(kTestRoad.string()), empty, 0, won, ""},
      {"in the player's stages folder", "", players, 0, won, ""},
      {"both", " --stage " + Quoted(kTestRoad.string()), players, 0, won, ""},
      {"a bad stage file named", " --stage " + Quoted(bad), players, 2, "",
       "scroll-runner-replay: " + bad + ":2:6: 5 columns: a stage has 20 to 2000\n"},
  };
  for (const auto& c : cases) {
    const ToolResult result =
        Verify(Quoted(record) + " --verify" + c.args, c.data + "/", dir.path());
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.out << result.err;
    EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << c.name;
    EXPECT_EQ(result.err, c.err) << c.name;
  }
}

}  // namespace
}  // namespace replay
