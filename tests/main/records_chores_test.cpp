// The records folder's chores, run beside the opening window: a killed
// session closed, the best run read.
#include "main/records_chores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>

#include "stage/shipped_stage.h"
#include "stage/stage_identity.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

class RecordsChoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        testsupport::ProcessTempDir() /
        ("chores-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "runs");
    folder_ = (root_ / "records").string() + "/";
    fs::create_directories(folder_);
    // A won round as best.keys, and a session that was killed mid-way.
    RecordedRun run(ReadText(fs::path(EXAMPLES_DIR) / "win.keys"),
                    RecordPlace{"", (root_ / "runs" / "win.keys").string()});
    run.Run();
    const auto quiet = [](const std::string&) {};
    ASSERT_TRUE(OfferBestRun(run.recorder_.paths().at(0), folder_, quiet));
    std::ofstream(folder_ + "20260101-000000.keys.partial") << "# scroll-runner record 1\n30\n";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  std::string folder_;
};

TEST_F(RecordsChoresTest, TheChoresCloseAKilledSessionAndReadTheBest) {
  std::optional<std::uint64_t> bestTime;
  {
    RecordsChores chores(folder_, true, 200, true);
    ASSERT_TRUE(chores.Best());
    bestTime = chores.Best()->round.time;
  }
  EXPECT_GT(*bestTime, 0U);
  // The killed session became a record of its own.
  EXPECT_TRUE(fs::exists(folder_ + "20260101-000000.keys"));
  EXPECT_FALSE(fs::exists(folder_ + "20260101-000000.keys.partial"));
}

TEST_F(RecordsChoresTest, WithoutTidyingOrAFolder) {
  {
    RecordsChores chores(folder_, false, 200, false);
    EXPECT_TRUE(chores.Best());
  }
  EXPECT_TRUE(fs::exists(folder_ + "20260101-000000.keys.partial")) << "not tidied";
  RecordsChores none("", true, 200, true);
  EXPECT_FALSE(none.Best()) << "no records folder, no best";
}

// The history is read beside play: the book has it once the chores end,
// the session records counted and the best run not; with no folder there
// is nothing to wait for.
TEST_F(RecordsChoresTest, TheHistoryIsReadIntoTheBook) {
  RecordedRun lost(ReadText(fs::path(EXAMPLES_DIR) / "lose-in-a-hole.keys"),
                   RecordPlace{"", folder_ + "20260101-000100.keys"});
  lost.Run();
  HistoryBook book;
  {
    RecordsChores chores(folder_, false, 200, false);
    chores.ReadHistory(book, [](std::string_view) { return nullptr; });
  }
  ASSERT_TRUE(book.RecordsRead());
  const StageHistory shipped = book.Of(StageHashText(ShippedStage()));
  EXPECT_EQ(shipped.attempts, 1U);
  EXPECT_EQ(shipped.clears, 0U) << "best.keys is no session";
  EXPECT_EQ(shipped.losses.size(), 1U);

  HistoryBook none;
  RecordsChores noFolder("", false, 200, false);
  noFolder.ReadHistory(none, [](std::string_view) { return nullptr; });
  EXPECT_TRUE(none.RecordsRead());
}

// Switching the timer on later names a spoilt best.keys then, once; read
// quietly at start it said nothing.
TEST_F(RecordsChoresTest, ABestThatIsNoBestIsNamedWhenTheTimerAsks) {
  std::ofstream(folder_ + "best.keys", std::ios::trunc) << "# scroll-runner record 1\nnot a line\n";
  ::testing::internal::CaptureStderr();
  RecordsChores chores(folder_, false, 200, false);
  EXPECT_FALSE(chores.Best());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  chores.SayHeldBestProblems();
  chores.SayHeldBestProblems();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("best.keys"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The first pass waits for the best run, never for the tidying: held in the
// middle of its work, the tidying leaves the best run ready all the same,
// and goes on beside play once let go.
TEST_F(RecordsChoresTest, TheBestRunIsReadyWhileTheTidyingGoesOn) {
  std::promise<void> entered;
  std::promise<void> letGo;
  std::shared_future<void> released = letGo.get_future().share();
  bool first = true;
  const auto holdFirstFile = [&] {
    if (first) {
      first = false;
      entered.set_value();
      // Bounded, so that a game that waits for its tidying fails here
      // instead of hanging.
      released.wait_for(std::chrono::seconds(30));
    }
    return true;
  };
  {
    RecordsChores chores(folder_, true, 200, true, holdFirstFile);
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(chores.Best());
    EXPECT_TRUE(fs::exists(folder_ + "20260101-000000.keys.partial"))
        << "the best run waited for the tidying";
    letGo.set_value();
  }
  EXPECT_TRUE(fs::exists(folder_ + "20260101-000000.keys"));
  EXPECT_FALSE(fs::exists(folder_ + "20260101-000000.keys.partial"));
}

}  // namespace
}  // namespace sr
