// A game played below full speed: the record's "# assist speed" lines, where
// a session writes them, the watch reading them back pass by pass, and a
// slowed record never becoming the best run, the ghost or the best time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/run_time.h"
#include "kit/headless/headless_kit.h"
#include "record/best_run.h"
#include "record/record_bytes.h"
#include "record/record_check.h"
#include "record/record_format.h"
#include "record/speed_cursor.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

TEST(AssistSpeedLine, WrittenAndReadBack) {
  for (const int percent : {100, 90, 80, 70, 60, 50}) {
    std::string line = AssistSpeedLine(percent);
    EXPECT_EQ(line, "# assist speed " + std::to_string(percent) + "\n");
    line.pop_back();
    EXPECT_EQ(ParseAssistSpeed(line), percent);
    // Any other reader of a record takes it for a comment.
    EXPECT_EQ(ParseFormatLine(line).kind, FormatLine::Kind::Other);
  }
  // clang-format off
  const struct { const char* line; std::optional<int> speed; } kCases[] = {
    {"# assist speed 1", 1},
    {"# assist speed", 0},          {"# assist speed ", 0},     {"# assist speed 0", 0},
    {"# assist speed 101", 0},      {"# assist speed 7O", 0},   {"# assist speed 70 ", 0},
    {"# assist speed -70", 0},      {"# assist speed  70", 0},  {"# assist speedy 70", 0},
    {"# assisted", std::nullopt},   {"# recorded 2026-12-15T10:00:00Z", std::nullopt},
    {"70 right", std::nullopt},     {"# assist hold 1", std::nullopt},
  };
  // clang-format on
  for (const auto& c : kCases) EXPECT_EQ(ParseAssistSpeed(c.line), c.speed) << c.line;
}

// Plays a script as the game does, with the game speed changed before the
// passes a schedule names (as the options do between two passes).
class SpeedSchedule final : public PassObserver {
 public:
  SpeedSchedule(const std::string& script, const std::string& path,
                std::map<std::uint64_t, int> speedFrom)
      : run_(script, RecordPlace{"", path}), speedFrom_(std::move(speedFrom)) {}

  void BeforePass(Game& game) override {
    if (const auto it = speedFrom_.find(run_.passes() + 1); it != speedFrom_.end()) {
      game.extras.settings.speed = it->second;
    }
    run_.BeforePass(game);
  }
  bool AfterPass(const Game& game) override { return run_.AfterPass(game); }

  std::string Record() {
    RunGame(run_.kit_, run_.game_, this);
    run_.recorder_.Finish(run_.game_);
    EXPECT_TRUE(run_.logged_.empty());
    return ReadText(run_.recorder_.paths().at(0));
  }
  // The slowest speed the last round was played at, as its clear shows it.
  int RoundSpeed() const { return run_.game_.roundSpeed; }

 private:
  RecordedRun run_;
  std::map<std::uint64_t, int> speedFrom_;
};

class AssistSpeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        testsupport::ProcessTempDir() /
        ("speed-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "runs");
    folder_ = (root_ / "records").string() + "/";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> logged_;
  LogLine log_ = [this](const std::string& line) { logged_.push_back(line); };
  fs::path root_;
  std::string folder_;
};

// The record's check, passes and result lines.
std::string ClosingAndCheckLines(const std::string& record) {
  std::string kept;
  std::istringstream lines(record);
  for (std::string line; std::getline(lines, line);) {
    if (ParseFormatLine(line).kind != FormatLine::Kind::Other) kept += line + "\n";
  }
  return kept;
}

// Passes held by the key lines before each assist line, and its speed.
std::vector<std::pair<std::uint64_t, int>> AssistLinesAt(const std::string& record) {
  std::vector<std::pair<std::uint64_t, int>> found;
  std::uint64_t passes = 0;
  std::istringstream lines(record);
  for (std::string line; std::getline(lines, line);) {
    if (const std::optional<int> speed = ParseAssistSpeed(line)) found.emplace_back(passes, *speed);
    const LineParse parsed = ParseScriptLine(line, 1);
    if (parsed.line) passes += parsed.line->count;
  }
  return found;
}

TEST_F(AssistSpeedTest, SlowedRecordsSaySoReplayExactlyAndNeverBecomeTheBest) {
  const std::string script = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  struct Case {
    const char* name;
    std::map<std::uint64_t, int> speedFrom;  // pass -> speed from that pass on
    std::vector<std::pair<std::uint64_t, int>> lines;
    int slowest;
  };
  const Case cases[] = {
      {"full speed", {}, {}, 100},
      {"70 % throughout", {{1, 70}}, {{0, 70}}, 70},
      {"slowed mid-session and back",
       {{300, 70}, {900, 50}, {1200, 100}},
       {{299, 70}, {899, 50}, {1199, 100}},
       50},
  };
  std::string fullSpeedRecord;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (root_ / "runs" / (std::string(c.name) + ".keys")).string();
    SpeedSchedule played(script, path, c.speedFrom);
    const std::string record = played.Record();
    EXPECT_EQ(played.RoundSpeed(), c.slowest);
    EXPECT_EQ(AssistLinesAt(record), c.lines);
    if (!c.lines.empty()) {
      // Right after the "# recorded" line when the session starts slowed.
      EXPECT_EQ(record.find("\n# assist speed") < record.find("\n1 "), c.lines[0].first == 0);
    }
    // The same passes at any speed: the record holds the full-speed one's
    // keys and checks (its key lines cut where the speed changed), and
    // verifies as any other.
    if (fullSpeedRecord.empty()) fullSpeedRecord = record;
    EXPECT_EQ(PassKeys(record), PassKeys(fullSpeedRecord));
    EXPECT_EQ(ClosingAndCheckLines(record), ClosingAndCheckLines(fullSpeedRecord));
    const RecordVerdict verdict = VerifyRecordText(record);
    ASSERT_EQ(verdict.status, 0) << verdict.message;
    ASSERT_TRUE(verdict.win);
    EXPECT_EQ(verdict.slowestSpeed, c.slowest);

    // The watch paces every pass as the record says it was played.
    const TextBytes bytes(record);
    const std::unique_ptr<ByteSource> source = bytes.FromStart();
    SpeedCursor speeds(*source);
    int expected = 100;
    for (std::uint64_t pass = 1; pass <= verdict.passes; ++pass) {
      if (const auto it = c.speedFrom.find(pass); it != c.speedFrom.end()) expected = it->second;
      ASSERT_EQ(speeds.SpeedOfPass(pass), expected) << "pass " << pass;
    }

    // Only the full-speed record is offered as the best, and silently.
    fs::remove_all(folder_);
    logged_.clear();
    const bool best = OfferBestRun(path, folder_, log_);
    EXPECT_EQ(best, c.slowest == 100);
    EXPECT_EQ(fs::exists(BestRecordPath(folder_)), best);
    if (best) {
      EXPECT_TRUE(logged_.empty());
    } else {
      ASSERT_EQ(logged_.size(), 1u);
      EXPECT_EQ(logged_[0], path + ": played at " + std::to_string(c.slowest) +
                                "% game speed, so never the best run");
    }
  }
}

// A slowed record put in place of best.keys by hand is no best and no ghost.
TEST_F(AssistSpeedTest, ASlowedBestKeysIsNoBest) {
  const std::string script = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  const std::string record =
      SpeedSchedule(script, (root_ / "runs" / "slow.keys").string(), {{1, 80}}).Record();
  fs::create_directories(folder_);
  std::ofstream(BestRecordPath(folder_), std::ios::binary) << record;
  EXPECT_FALSE(LoadBestRun(folder_, log_));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_TRUE(logged_[0].ends_with(
      ": played at 80% game speed, so never the best run; no best time until the next cleared run"))
      << logged_[0];
}

// The GAME CLEAR screen of a slowed round: its speed beside its time, and
// the best kept as it is even when faster.
TEST(AssistSpeedClearScreen, TheSpeedStandsBesideTheTimeAndTheBestStays) {
  const struct {
    Language language;
    int roundSpeed;
    std::vector<std::string> lines;
  } kCases[] = {
      {Language::English, 70, {"TIME 0:25.00  (70% speed)", "BEST 0:26.66"}},
      {Language::Japanese, 50, {"タイム 0:25.00  （速さ 50%）", "ベスト 0:26.66"}},
      {Language::English, 100, {"TIME 0:25.00", "BEST 0:25.00", "NEW BEST"}},
  };
  for (const auto& c : kCases) {
    kit::HeadlessKit kit;
    kit.InitKit();
    Game game;
    game.roundPasses = 1500;
    game.roundSpeed = c.roundSpeed;
    game.extras.settings.timer = true;
    game.extras.bestTime = 1600;
    game.extras.recording = true;
    game.extras.settings.language = c.language;
    DrawClearTimes(kit, game);
    std::vector<std::string> lines;
    for (const kit::DrawCall& call : kit.Calls()) lines.push_back(call.text);
    EXPECT_EQ(lines, c.lines) << c.roundSpeed;
  }
}

}  // namespace
}  // namespace sr
