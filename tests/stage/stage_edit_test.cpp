/*
 * Exercises the stage editor without a screen: painting cells, changing the length, undo and redo,
 * cursor and brush, and saving as text. Most tests start from a generated stage whose rule tables
 * already agree with its tiles. Each accepted change lays the tables over the tiles again, so
 * tests compare stage().rules with RulesFromTiles. Calls that change nothing return false and
 * leave no undo step.
 */
#include "stage/stage_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "stage/shipped_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_rules_from_tiles.h"

namespace sr {
namespace {

TEST(StageEdit, NewStageHasGroundAGoalAndNoProblems) {
  const Stage stage = NewStage(kNewStageColumns);
  EXPECT_EQ(stage.columns, kNewStageColumns);
  EXPECT_EQ(stage.Cell(kGrassRow, 0), Grass);
  EXPECT_EQ(stage.Cell(kGrassRow + 1, 5), Ground);
  EXPECT_EQ(stage.Cell(0, 5), Empty);
  EXPECT_TRUE(ProblemsOf(stage).empty());
  EXPECT_TRUE(TablesAgainstTiles(stage).empty());
}

TEST(StageEdit, PaintLaysTheTablesOverTheTilesAtOnce) {
  StageEdit edit(NewStage(30));
  EXPECT_TRUE(edit.Paint(kGrassRow, 10, Hole));
  EXPECT_FALSE(edit.Paint(kGrassRow, 10, Hole));  // no change, no step
  EXPECT_EQ(edit.UndoSteps(), 1u);
  EXPECT_EQ(edit.stage().rules, RulesFromTiles(edit.stage()));
  ASSERT_EQ(edit.stage().rules.holes.size(), 1u);
  EXPECT_TRUE(edit.changed());
  // Row kStageRows and column 30 are the first ones past the bottom and the right end.
  EXPECT_FALSE(edit.Paint(kStageRows, 0, Ground));  // outside
  EXPECT_FALSE(edit.Paint(0, 30, Ground));
}

TEST(StageEdit, UndoesAndRedoesAHundredStepsExactly) {
  const Stage start = NewStage(200);
  StageEdit edit(start);
  // seen[0] is the untouched stage and seen[i + 1] the stage after step i, so undoing step i must
  // give back seen[i] and redoing it the next entry.
  std::vector<Stage> seen{edit.stage()};
  for (int i = 0; i < 150; ++i) {
    if (i == 70) {
      // One length change sits among the paints, so undo must bring back cut columns too. The
      // later paints reach column 149 at most and still fit in 180.
      ASSERT_TRUE(edit.SetColumns(180));
    } else {
      ASSERT_TRUE(edit.Paint(i % kStageRows, i, kPaintKinds[i % 6]));
    }
    seen.push_back(edit.stage());
  }
  for (int i = 149; i >= 0; --i) {
    ASSERT_TRUE(edit.Undo());
    ASSERT_EQ(edit.stage(), seen[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_FALSE(edit.Undo());
  EXPECT_FALSE(edit.changed());
  for (int i = 1; i <= 150; ++i) {
    ASSERT_TRUE(edit.Redo());
    ASSERT_EQ(edit.stage(), seen[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_FALSE(edit.Redo());
  // A new step after an undo drops what could have been redone.
  edit.Undo();
  edit.Paint(0, 0, Spike);
  EXPECT_FALSE(edit.Redo());
}

TEST(StageEdit, KeepsTheNewestStepsOnly) {
  // The widest stage, since each step paints a new column of row 0. The 20 oldest steps drop out
  // of the history, so columns 0-19 keep their spikes after all undoing and column 20 is the first
  // to be cleared.
  StageEdit edit(NewStage(kMaxStageColumns));
  for (std::size_t i = 0; i < kUndoSteps + 20; ++i) {
    edit.Paint(0, static_cast<int>(i), Spike);
  }
  std::size_t undone = 0;
  while (edit.Undo()) ++undone;
  EXPECT_EQ(undone, kUndoSteps);
  EXPECT_EQ(edit.stage().Cell(0, 19), Spike);
  EXPECT_EQ(edit.stage().Cell(0, 20), Empty);
}

TEST(StageEdit, LengthChangeKeepsTheLeftAndBoundsTheCursor) {
  StageEdit edit(NewStage(40));
  edit.Paint(3, 10, Spike);
  edit.PlaceCursor(2, 39);
  EXPECT_FALSE(edit.SetColumns(kMinStageColumns - 1));
  EXPECT_FALSE(edit.SetColumns(kMaxStageColumns + 1));
  // The present length counts as no change.
  EXPECT_FALSE(edit.SetColumns(40));
  ASSERT_TRUE(edit.SetColumns(25));
  EXPECT_EQ(edit.stage().columns, 25);
  EXPECT_EQ(edit.stage().cells.size(), 25u * kStageRows);
  EXPECT_EQ(edit.stage().Cell(3, 10), Spike);
  // The cursor stood in column 39 and is pulled back to the last column left.
  EXPECT_EQ(edit.cursorColumn(), 24);
  ASSERT_TRUE(edit.SetColumns(60));
  EXPECT_EQ(edit.stage().Cell(kGrassRow, 59), Grass);
  EXPECT_EQ(edit.stage().Cell(kGrassRow + 2, 59), Ground);
  EXPECT_EQ(edit.stage().Cell(10, 38), Empty);  // the old goal was cut off
  EXPECT_EQ(edit.stage().rules.scrollEnd, RulesFromTiles(edit.stage()).scrollEnd);
}

TEST(StageEdit, CursorAndBrushStayInBounds) {
  StageEdit edit(NewStage(30));
  edit.MoveCursor(-100, -100);
  EXPECT_EQ(edit.cursorRow(), 0);
  EXPECT_EQ(edit.cursorColumn(), 0);
  edit.MoveCursor(100, 100);
  EXPECT_EQ(edit.cursorRow(), kStageRows - 1);
  EXPECT_EQ(edit.cursorColumn(), 29);
  edit.NextBrush(-1);
  EXPECT_EQ(edit.BrushKind(), Empty);
  edit.NextBrush(1);
  EXPECT_EQ(edit.BrushKind(), Ground);
  // The cursor is still in the bottom right corner, on a ground cell, so there is something to
  // clear.
  EXPECT_TRUE(edit.ClearAtCursor());
  EXPECT_EQ(edit.stage().Cell(kStageRows - 1, 29), Empty);
}

TEST(StageEdit, NamesWhatSpoilsARound) {
  struct Case {
    const char* what;
    int row, column;
    std::int32_t kind;
    std::vector<StageProblem> problems;
  };
  // Each case paints one cell of a new stage. The goal fills rows 10-11 of columns 37-38, so
  // painting over one cell leaves three and is no problem yet.
  const Case cases[] = {
      {"spike where the player starts", kStartRow, 2, Spike, {{StageProblemKind::SpikeOnStart, 2}}},
      {"spike above the start is fine", kStartRow - 1, 1, Spike, {}},
      {"goal painted over", 10, 37, Empty, {}},
  };
  for (const Case& c : cases) {
    StageEdit edit(NewStage(40));
    edit.Paint(c.row, c.column, c.kind);
    EXPECT_EQ(ProblemsOf(edit.stage()), c.problems) << c.what;
  }
  StageEdit edit(NewStage(40));
  for (int row = 10; row <= 11; ++row) {
    for (int column = 37; column <= 38; ++column) edit.Paint(row, column, Empty);
  }
  // With all four goal cells gone the problem is reported at the last column, 39.
  EXPECT_EQ(ProblemsOf(edit.stage()), (std::vector<StageProblem>{{StageProblemKind::NoGoal, 39}}));
  StageEdit ledge(NewStage(40));
  for (int column = 5; column <= 8; ++column) ledge.Paint(kPlatformRow, column, Platform);
  // The hole lies just past the right end of the ledge in columns 5-8, and the problem names the
  // hole's column.
  ledge.Paint(kGrassRow, 9, Hole);
  EXPECT_EQ(ProblemsOf(ledge.stage()),
            (std::vector<StageProblem>{{StageProblemKind::HoleUnderLanding, 9}}));
}

TEST(StageEdit, SavedTextReadsBackAsTheEditedStage) {
  StageEdit edit(NewStage(30));
  edit.SetNames("わたしのステージ", "My Stage");
  for (int column = 5; column <= 9; ++column) edit.Paint(kPlatformRow, column, Platform);
  edit.Paint(kGrassRow, 14, Hole);
  edit.Paint(10, 16, Spike);
  const StageRead read = ParseStageText(StageText(edit.stage()), "mine.stage");
  // Must hold before read.stage is dereferenced; on failure the parser's error is shown.
  ASSERT_TRUE(read.stage) << read.error;
  EXPECT_EQ(*read.stage, edit.stage());
  EXPECT_TRUE(TablesAgainstTiles(*read.stage).empty());
}

TEST(StageEdit, OpensTheShippedStageAsItIsUntilTheFirstChange) {
  StageEdit edit(ShippedStage());
  EXPECT_EQ(edit.stage(), ShippedStage());
  ASSERT_TRUE(edit.Paint(0, 0, Spike));
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(edit.stage().cells, ShippedStage().cells);
  // Undo restores the cells, but the tables are now those made from the tiles, not the ones the
  // stage was opened with.
  EXPECT_EQ(edit.stage().rules, RulesFromTiles(ShippedStage()));
}

}  // namespace
}  // namespace sr
