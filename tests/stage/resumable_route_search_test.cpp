// The route search taken up again after an edit: what it keeps of the
// passes before the change, searched on, is what a fresh search of the
// edited stage finds, state for state; and an edit near the end searches
// again only the passes near the end.
#include "stage/resumable_route_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "stage/first_rule_change.h"
#include "stage/stage_edit.h"

namespace sr {
namespace {

// Narrow, so that a debug build searches a stage in a blink.
constexpr RouteSearchOptions kNarrow{40, false};
constexpr int kColumns = 90;

// Holes a jump clears and spikes where a jump goes, a platform with a spike
// above it: every kind of table entry along the stage.
Stage Course() {
  StageEdit edit(NewStage(kColumns));
  for (int column = 10; column + 8 < kColumns; column += 14) {
    edit.Paint(kGrassRow, column, Hole);
    edit.Paint(kGrassRow, column + 1, Hole);
    edit.Paint(kStartRow - 4, column + 7, Spike);
  }
  for (int column = 30; column < 40; ++column) edit.Paint(kPlatformRow, column, Platform);
  edit.Paint(kPlatformRow - 3, 35, Spike);
  return edit.stage();
}

bool SameNodes(const std::vector<RouteSearchNode>& a, const std::vector<RouteSearchNode>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i].round, &b[i].round, sizeof(RoundState)) != 0 ||
        a[i].parent != b[i].parent || a[i].changes != b[i].changes || a[i].choice != b[i].choice ||
        a[i].spaceWasDown != b[i].spaceWasDown) {
      return false;
    }
  }
  return true;
}

void ExpectSameSearch(const RouteSearchState& resumed, const RouteSearchState& fresh) {
  EXPECT_EQ(resumed.passStart, fresh.passStart);
  EXPECT_TRUE(resumed.trails == fresh.trails) << "the kept states' trails differ";
  EXPECT_TRUE(SameNodes(resumed.beam, fresh.beam)) << "the last pass's states differ";
  EXPECT_EQ(resumed.farthestX, fresh.farthestX);
  ASSERT_TRUE(resumed.answer && fresh.answer);
  EXPECT_EQ(resumed.answer->route, fresh.answer->route);
  EXPECT_EQ(resumed.answer->passes, fresh.answer->passes);
  EXPECT_EQ(resumed.answer->why, fresh.answer->why);
  EXPECT_EQ(resumed.answer->farthestX, fresh.answer->farthestX);
}

std::uint64_t PassesOf(const std::function<void()>& search) {
  const std::uint64_t before = RouteSearchPassesOnThisThread();
  search();
  return RouteSearchPassesOnThisThread() - before;
}

struct Edit {
  const char* what;
  std::function<void(StageEdit&)> apply;
  // Of the passes a fresh search needs, at most this share is searched
  // again: 1 where the change is near the start. A platform's tables begin
  // before its first cell, where a jump to it rises; the stage's length
  // moves the scroll's end.
  double searchedAgain;
};

TEST(ResumableRouteSearch, AnEditedStageSearchesOnAsAFreshSearchWould) {
  const Edit edits[] = {
      {"a hole at the start", [](StageEdit& e) { e.Paint(kGrassRow, 4, Hole); }, 1.0},
      {"a spike in the middle", [](StageEdit& e) { e.Paint(kStartRow, 50, Spike); }, 0.7},
      {"a platform in the middle",
       [](StageEdit& e) {
         for (int column = 55; column < 60; ++column) e.Paint(kPlatformRow, column, Platform);
       },
       0.85},
      {"a spike near the goal", [](StageEdit& e) { e.Paint(kStartRow, kColumns - 6, Spike); },
       0.25},
      {"a longer stage", [](StageEdit& e) { e.SetColumns(kColumns + 6); }, 0.4},
      {"a wall no jump clears",
       [](StageEdit& e) {
         for (int row = 0; row < kGrassRow; ++row) e.Paint(row, 70, Spike);
       },
       0.5},
      {"a tile no rule reads", [](StageEdit& e) { e.Paint(kGrassRow + 2, 60, Grass); }, 0.0},
  };
  const Stage course = Course();
  ResumableRouteSearch before(course, kNarrow);
  ASSERT_TRUE(before.Run());
  ASSERT_FALSE(before.answer()->route.empty()) << before.answer()->why;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    StageEdit edited(course);
    edit.apply(edited);
    ResumableRouteSearch fresh(edited.stage(), kNarrow);
    const std::uint64_t freshPasses = PassesOf([&] { fresh.Run(); });
    ResumableRouteSearch resumed = before;
    const std::uint64_t resumedPasses = PassesOf([&] {
      resumed.ChangeStage(edited.stage());
      resumed.Run();
    });
    ExpectSameSearch(resumed.state(), fresh.state());
    EXPECT_LE(static_cast<double>(resumedPasses),
              edit.searchedAgain * static_cast<double>(freshPasses) + 1)
        << resumedPasses << " of " << freshPasses;
  }
}

// Stopped halfway, edited behind and ahead of where it stands, edited back:
// still the fresh search's states.
TEST(ResumableRouteSearch, StopsAndGoesOnAcrossEdits) {
  const Stage course = Course();
  ResumableRouteSearch search(course, kNarrow);
  int passes = 0;
  search.Run([&] { return ++passes < 400; });
  ASSERT_FALSE(search.answer());
  EXPECT_EQ(search.state().generations(), 400u);

  StageEdit edit(course);
  edit.Paint(kStartRow, 8, Spike);  // behind the search's front
  search.ChangeStage(edit.stage());
  passes = 0;
  search.Run([&] { return ++passes < 300; });
  edit.Paint(kStartRow, 80, Spike);  // ahead of it
  search.ChangeStage(edit.stage());
  edit.Undo();
  edit.Undo();  // and back to the course as it was
  search.ChangeStage(edit.stage());
  ASSERT_TRUE(search.Run());

  ResumableRouteSearch fresh(course, kNarrow);
  fresh.Run();
  ExpectSameSearch(search.state(), fresh.state());
  EXPECT_EQ(search.LeaderRoute(), fresh.answer()->route);
}

TEST(FirstRuleChange, IsTheLeftEndOfTheFirstEntryThatDiffers) {
  const Stage course = Course();
  EXPECT_EQ(FirstRuleChange(course, course), INFINITY);
  StageEdit edit(course);
  edit.Paint(kStartRow, 50, Spike);  // a zone from 32 * 50 - 32 on
  EXPECT_EQ(FirstRuleChange(course, edit.stage()), 1568.0f);
  EXPECT_EQ(FirstRuleChange(edit.stage(), course), 1568.0f);
  edit.Paint(kGrassRow, 20, Hole);  // widens a hole of the course's
  EXPECT_LE(FirstRuleChange(course, edit.stage()), 20.0f * 32.0f);
  StageEdit names(course);
  names.SetNames("名前", "Name");
  EXPECT_EQ(FirstRuleChange(course, names.stage()), INFINITY);
  Stage longer = course;
  longer.columns += 1;  // the width alone: the scroll's end and the beam's quotas
  EXPECT_EQ(FirstRuleChange(course, longer), static_cast<float>(course.Width()));
}

}  // namespace
}  // namespace sr
