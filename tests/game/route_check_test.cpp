// The route finder on its own thread while the stage changes under it: it
// answers for the stage as last followed, exactly as a search of that stage
// alone would, however the edits fell between its passes, and it stops
// when it is let go mid-search.
#include "game/route_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "stage/route_search.h"
#include "stage/stage_edit.h"

namespace sr {
namespace {

constexpr RouteSearchOptions kNarrow{40, false};

Stage Course(int columns) {
  StageEdit edit(NewStage(columns));
  for (int column = 10; column + 8 < columns; column += 14) {
    edit.Paint(kGrassRow, column, Hole);
    edit.Paint(kGrassRow, column + 1, Hole);
    edit.Paint(kStartRow - 4, column + 7, Spike);
  }
  return edit.stage();
}

RouteFound AwaitAnswer(const RouteCheck& check) {
  for (;;) {
    if (std::optional<RouteFound> found = check.Answer()) return *found;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ExpectSame(const RouteFound& a, const RouteFound& b) {
  EXPECT_EQ(a.route, b.route);
  EXPECT_EQ(a.passes, b.passes);
  EXPECT_EQ(a.why, b.why);
  EXPECT_EQ(a.farthestX, b.farthestX);
}

TEST(RouteCheck, AnswersForTheStageAsLastFollowed) {
  StageEdit edit(Course(80));
  RouteCheck check(edit.stage(), kNarrow);
  ExpectSame(AwaitAnswer(check), FindRoute(edit.stage(), kNarrow));

  // Edits at the start, in the middle and at the end, some while it
  // searches, some before it has taken up the one before.
  const int columns[] = {3, 40, 74, 41, 5, 70};
  for (int round = 0; round < 3; ++round) {
    for (const int column : columns) {
      edit.Paint(kStartRow - round, column, column % 2 == 0 ? Spike : Empty);
      const std::uint64_t version = check.version();
      check.Follow(edit.stage());
      // A cell no rule reads changes nothing the search needs.
      if (check.version() != version) {
        EXPECT_FALSE(check.Answer()) << "an answer about the stage before the edit";
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300 * column));
    }
    if (round == 1) edit.SetColumns(90);
    check.Follow(edit.stage());
    ExpectSame(AwaitAnswer(check), FindRoute(edit.stage(), kNarrow));
  }
  const std::uint64_t version = check.version();
  check.Follow(edit.stage());  // nothing changed: nothing to do
  EXPECT_EQ(check.version(), version);
  ASSERT_TRUE(check.Answer());
}

// What it knows while it searches is a way along the stage as it stood.
TEST(RouteCheck, ShowsHowFarItHasComeWhileItSearches) {
  const Stage stage = Course(200);
  RouteCheck check(stage, kNarrow);
  std::size_t longest = 0;
  while (!check.Answer()) {
    const std::shared_ptr<const RouteProgress> progress = check.Progress();
    EXPECT_GE(progress->leader.size() + 64, longest) << "the front went back";
    longest = std::max(longest, progress->leader.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(check.Progress()->leader, FindRoute(stage, kNarrow).route);
}

// Let go in the middle of a long search, with an edit waiting: it stops
// within a pass of its own, whatever it was doing.
TEST(RouteCheck, StopsWhenLetGoMidSearch) {
  const Stage longest = Course(kMaxStageColumns);
  for (int wait = 0; wait < 20; wait += 3) {
    StageEdit edit(longest);
    auto check = std::make_unique<RouteCheck>(edit.stage());
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    edit.Paint(kStartRow, 900, Spike);
    if (wait % 2 == 0) check->Follow(edit.stage());
    check.reset();
  }
}

}  // namespace
}  // namespace sr
