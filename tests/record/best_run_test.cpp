// The run's time, the best run and the ghost: what a cleared round's record
// tells, which records become the best, and the ghost racing beside the
// player without touching the player's game.
#include "record/best_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "base/shared_lock.h"
#include "game/frame_loop.h"
#include "game/run_time.h"
#include "game/trace_line.h"
#include "kit/headless/headless_kit.h"
#include "record/ghost_run.h"
#include "record/record_file.h"
#include "record/records_folder.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

TEST(RunTime, PassesReadAsMinutesSecondsAndHundredths) {
  const struct {
    std::uint64_t passes;
    const char* shown;
  } kCases[] = {
      {0, "0:00.00"},       {1, "0:00.01"},
      {2, "0:00.03"},       {59, "0:00.98"},
      {60, "0:01.00"},      {3599, "0:59.98"},
      {3600, "1:00.00"},    {36000, "10:00.00"},
      {216000, "60:00.00"}, {18446744073709551615ull, "5124095576030431:00.25"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatRunTime(c.passes), c.shown) << c.passes;
}

// What the GAME CLEAR screen says about the times, by whether the run beats
// the best and whether it is recorded (only a recorded run becomes the best).
TEST(RunTime, ClearScreenShowsThisRunAndTheBest) {
  const struct {
    std::uint64_t time;
    std::optional<std::uint64_t> best;
    bool recording;
    std::vector<std::string> lines;
  } kCases[] = {
      {1500, std::nullopt, true, {"TIME 0:25.00", "BEST 0:25.00", "NEW BEST"}},
      {1500, std::nullopt, false, {"TIME 0:25.00", "BEST -:--.--"}},
      {1500, 1600, true, {"TIME 0:25.00", "BEST 0:25.00", "NEW BEST"}},
      {1500, 1500, true, {"TIME 0:25.00", "BEST 0:25.00"}},
      {1600, 1500, true, {"TIME 0:26.66", "BEST 0:25.00"}},
      {1500, 1600, false, {"TIME 0:25.00", "BEST 0:26.66"}},
  };
  for (const auto& c : kCases) {
    kit::HeadlessKit kit;
    kit.InitKit();
    Game game;
    game.roundPasses = c.time;
    game.extras.settings.timer = true;
    game.extras.bestTime = c.best;
    game.extras.recording = c.recording;
    game.extras.settings.language = Language::English;
    DrawClearTimes(kit, game);
    std::vector<std::string> lines;
    for (const kit::DrawCall& call : kit.Calls()) {
      ASSERT_EQ(call.kind, kit::DrawCall::Kind::Text);
      // Centred on the screen, one 8-pixel cell per character.
      EXPECT_EQ(call.x, 320 - static_cast<int>(call.text.size()) * 4) << call.text;
      lines.push_back(call.text);
    }
    EXPECT_EQ(lines, c.lines) << c.time << " recording " << c.recording;
  }
}

class BestRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        testsupport::ProcessTempDir() /
        ("best-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "runs");
    folder_ = (root_ / "records").string() + "/";
  }
  void TearDown() override { fs::remove_all(root_); }

  // The record of a key script, written as the game writes it.
  std::string RecordOf(const std::string& script, const std::string& name) {
    RecordedRun run(script, RecordPlace{"", (root_ / "runs" / name).string()});
    run.Run();
    EXPECT_TRUE(run.logged_.empty());
    return run.recorder_.paths().at(0);
  }
  std::string Record(const std::string& example, const std::string& name) {
    return RecordOf(ReadText(fs::path(EXAMPLES_DIR) / example), name);
  }

  // The record with other keys mid-stage: its next check differs.
  static std::string Tampered(const std::string& record) { return WithKeysChangedAt(record, 1500); }

  std::vector<std::string> logged_;
  LogLine log_ = [this](const std::string& line) { logged_.push_back(line); };
  fs::path root_;
  std::string folder_;
};

TEST_F(BestRunTest, ClearedRecordCarriesItsWinningRound) {
  const std::string record = ReadText(Record("win.keys", "win.keys"));
  const RecordVerdict verdict = VerifyRecordText(record);
  ASSERT_EQ(verdict.status, 0) << verdict.message;
  ASSERT_TRUE(verdict.win);
  const WinningRound& win = *verdict.win;
  // The round's first pass is the menu's Start; its last, the clear.
  const std::string clear = "result clear " + std::to_string(win.firstPass + win.time - 1);
  EXPECT_TRUE(verdict.message.ends_with(clear)) << verdict.message << " / " << clear;
  EXPECT_EQ(win.before.scene, Scene::Menu);

  const std::string lost = ReadText(Record("lose-in-a-hole.keys", "lost.keys"));
  EXPECT_FALSE(VerifyRecordText(lost).win);
}

TEST_F(BestRunTest, OnlyAFasterVerifiedRunBecomesTheBest) {
  // Every winning example clears as the scroll ends; this one is still in
  // the air then and lands on the goal later.
  std::string lateScript = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  const std::string ending = "152 right space\n49 right\n";
  ASSERT_NE(lateScript.find(ending), std::string::npos);
  lateScript.replace(lateScript.find(ending), ending.size(),
                     "152 right space\n49 right space\n100 right\n");
  const std::string slow = RecordOf(lateScript, "late.keys");
  const std::string fast = Record("win.keys", "win.keys");
  const std::string lost = Record("lose-in-a-hole.keys", "lost.keys");
  const std::uint64_t slowTime = VerifyRecordText(ReadText(slow)).win->time;
  const std::uint64_t fastTime = VerifyRecordText(ReadText(fast)).win->time;
  ASSERT_GT(slowTime, fastTime);

  const std::string tamperedPath = (root_ / "runs" / "tampered.keys").string();
  std::ofstream(tamperedPath, std::ios::binary) << Tampered(ReadText(fast));

  const std::string best = BestRecordPath(folder_);
  EXPECT_FALSE(OfferBestRun(lost, folder_, log_));  // no clear, no best
  EXPECT_FALSE(fs::exists(best));
  EXPECT_TRUE(OfferBestRun(slow, folder_, log_));  // the first clear, into a new folder
  EXPECT_EQ(ReadText(best), ReadText(slow));
  EXPECT_FALSE(OfferBestRun(slow, folder_, log_));  // as fast is not faster
  EXPECT_FALSE(OfferBestRun(tamperedPath, folder_, log_));
  EXPECT_EQ(ReadText(best), ReadText(slow));
  EXPECT_TRUE(OfferBestRun(fast, folder_, log_));
  EXPECT_EQ(ReadText(best), ReadText(fast));
  EXPECT_FALSE(OfferBestRun(slow, folder_, log_));
  EXPECT_TRUE(logged_.empty()) << logged_.front();

  const std::optional<BestRun> loaded = LoadBestRun(folder_, log_);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->round.time, fastTime);
}

// Two copies finishing at once, over and over: whichever compares second
// sees what the first left, so the faster run is the best every time.
TEST_F(BestRunTest, TwoCopiesFinishingTogetherKeepTheFasterRun) {
  std::string lateScript = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  const std::string ending = "152 right space\n49 right\n";
  ASSERT_NE(lateScript.find(ending), std::string::npos);
  lateScript.replace(lateScript.find(ending), ending.size(),
                     "152 right space\n49 right space\n100 right\n");
  const std::string slow = RecordOf(lateScript, "late.keys");
  const std::string fast = Record("win.keys", "win.keys");
  const std::string fastText = ReadText(fast);
  const std::string best = BestRecordPath(folder_);
  const LogLine quiet = [](const std::string&) {};
  int slowerKept = 0;
  for (int trial = 0; trial < 40; ++trial) {
    fs::remove(best);
    std::latch start(2);
    const auto offer = [&](const std::string& record) {
      start.arrive_and_wait();
      OfferBestRun(record, folder_, quiet);
    };
    std::thread first(offer, slow);
    std::thread second(offer, fast);
    first.join();
    second.join();
    if (ReadText(best) != fastText) ++slowerKept;
  }
  EXPECT_EQ(slowerKept, 0);
}

// A copy that never lets go holds the best run up for a bounded time only:
// the offer goes on, and says so.
TEST_F(BestRunTest, ALockHeldTooLongIsSaidAndPassedBy) {
  const std::string fast = Record("win.keys", "win.keys");
  fs::create_directories(folder_);
  const base::SharedLock other(folder_ + "best.lock", std::chrono::milliseconds(0));
  ASSERT_TRUE(other.held()) << other.why();
  EXPECT_TRUE(OfferBestRun(fast, folder_, log_));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("another copy of the game held"), std::string::npos) << logged_[0];
  EXPECT_NE(logged_[0].find("comparing with the best run without it"), std::string::npos);
}

TEST_F(BestRunTest, ABestThatNoLongerVerifiesIsNoBest) {
  EXPECT_FALSE(LoadBestRun(folder_, log_));  // none yet: nothing to say
  EXPECT_TRUE(logged_.empty());
  fs::create_directories(folder_);
  std::ofstream(BestRecordPath(folder_), std::ios::binary)
      << Tampered(ReadText(Record("win.keys", "win.keys")));
  EXPECT_FALSE(LoadBestRun(folder_, log_));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("best.keys: check at pass"), std::string::npos) << logged_[0];
  // The next cleared run takes its place.
  EXPECT_TRUE(OfferBestRun((root_ / "runs" / "win.keys").string(), folder_, log_));
  EXPECT_TRUE(LoadBestRun(folder_, log_));
}

TEST_F(BestRunTest, UnwritableFolderKeepsNoBestAndSaysSo) {
  const std::string win = Record("win.keys", "win.keys");
  std::ofstream(root_ / "file") << "not a folder";
  EXPECT_FALSE(OfferBestRun(win, (root_ / "file").string() + "/", log_));
  ASSERT_FALSE(logged_.empty());
  EXPECT_NE(logged_.back().find("the best run stays as it was"), std::string::npos)
      << logged_.back();
}

// best.keys as something the game did not make: what reading it at the start
// says, in one line and without waiting on a pipe or playing what no check
// line vouches for, and that a faster run never takes its place.
TEST_F(BestRunTest, ABestKeysTheGameDidNotMakeIsOneLineAndStays) {
  const std::string slow = Record("win.keys", "slow.keys");
  const std::string fast = Record("win.keys", "fast.keys");
  const std::string slowText = ReadText(slow);
  const std::string claims = "# scroll-runner record 1\n1000000000\n1000000000\n";
  const auto file = [](const std::string& bytes) {
    return [bytes](const fs::path& p) { std::ofstream(p, std::ios::binary) << bytes; };
  };
  const auto link = [](const std::string& target) {
    return [target](const fs::path& p) { fs::create_symlink(target, p); };
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string read;     // a part of the line said when it is read; "" when it is the best
    std::string offered;  // a part of the line said when a faster run is offered; "" when it
                          // takes the place of best.keys
  } rows[] = {
      {"a link to a record", link(slow), "", "best.keys is a symbolic link"},
      {"a link to /dev/zero", link("/dev/zero"), "not a regular file (a device)",
       "best.keys is a symbolic link"},
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "not a regular file (a named pipe)", "best.keys is a named pipe"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); },
       "not a regular file (a folder)", "best.keys is a folder"},
      {"two billion passes and no check line", file(claims), "incomplete record: no check line",
       ""},
      {"a billion passes past its check", file(slowText + "1000000000 right\n"),
       "passes past pass 3161 with no check line", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path best = BestRecordPath(folder_);
    row.make(best);
    const fs::file_type kind = fs::symlink_status(best).type();
    const fs::path target = kind == fs::file_type::symlink ? fs::read_symlink(best) : fs::path();

    logged_.clear();
    EXPECT_EQ(LoadBestRun(folder_, log_).has_value(), row.read.empty());
    ASSERT_EQ(logged_.size(), row.read.empty() ? 0u : 1u);
    if (!row.read.empty()) {
      EXPECT_NE(logged_[0].find(row.read), std::string::npos) << logged_[0];
    }

    logged_.clear();
    EXPECT_EQ(OfferBestRun(fast, folder_, log_), row.offered.empty());
    if (row.offered.empty()) {
      EXPECT_EQ(ReadText(best), ReadText(fast));
      continue;
    }
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find(row.offered), std::string::npos) << logged_[0];
    EXPECT_NE(logged_[0].find("the best run stays as it was"), std::string::npos) << logged_[0];
    EXPECT_EQ(fs::symlink_status(best).type(), kind);
    if (!target.empty()) {
      EXPECT_EQ(fs::read_symlink(best), target);
    }
  }
  EXPECT_EQ(ReadText(slow), slowText) << "a linked record stays as it was";
}

TEST_F(BestRunTest, TidyingNeverRemovesTheBest) {
  fs::create_directories(folder_);
  std::ofstream(BestRecordPath(folder_)) << "# scroll-runner record 1\n1\n# result none\n";
  std::ofstream(folder_ + "20260101-000000.keys") << "# scroll-runner record 1\n1\n";
  EXPECT_EQ(TidyRecordsFolder(folder_, 0), "");
  EXPECT_TRUE(fs::exists(BestRecordPath(folder_)));
  EXPECT_FALSE(fs::exists(folder_ + "20260101-000000.keys"));
}

// Racing one's own best with the very same keys: the ghost is the player's
// double, drawn faded just before the player in every pass of the round but
// the last, and the player's own passes are the same as without a ghost.
TEST_F(BestRunTest, GhostOfTheSameRunShadowsThePlayerAndNeverTouchesIt) {
  const std::string script = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  const std::string record = Record("win.keys", "win.keys");
  ASSERT_TRUE(OfferBestRun(record, folder_, log_));
  const std::optional<BestRun> best = LoadBestRun(folder_, log_);
  ASSERT_TRUE(best);

  const auto play = [&script](GhostRun* ghost, std::uint64_t* fadedPasses) -> std::string {
    kit::HeadlessKit kit;
    Game game;
    game.extras.companion = ghost;
    StartUp(kit, game);
    std::string trace;
    std::uint64_t pass = 0;
    for (const KeyMask keys : PassKeys(script)) {
      kit.SetKeys(KeysOf(keys));
      RunPass(kit, game);
      AppendTraceLine(trace, ++pass, game);
      const std::vector<kit::DrawCall>& calls = kit.Calls();
      for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != kit::DrawCall::Kind::Image || calls[i].opacity == 255) continue;
        ++*fadedPasses;
        EXPECT_EQ(calls[i].opacity, kGhostOpacity);
        EXPECT_EQ(calls[i].handle, game.images.imgPlayer);
        // The player comes next, on the same spot.
        if (i + 1 == calls.size()) {
          ADD_FAILURE() << "no player after the ghost in pass " << pass;
          break;
        }
        EXPECT_EQ(calls[i + 1].handle, game.images.imgPlayer) << "pass " << pass;
        EXPECT_EQ(calls[i + 1].x, calls[i].x) << "pass " << pass;
        EXPECT_EQ(calls[i + 1].y, calls[i].y) << "pass " << pass;
      }
    }
    return trace;
  };
  GhostRun ghost(best->roundKeys, best->round);
  std::uint64_t faded = 0, none = 0;
  EXPECT_EQ(play(&ghost, &faded), play(nullptr, &none));
  EXPECT_EQ(none, 0u);
  EXPECT_EQ(faded, best->round.time - 1);
}

}  // namespace
}  // namespace sr
