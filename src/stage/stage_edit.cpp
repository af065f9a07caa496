/*
 * Keeps a stage's tiles, the tables derived from them and the edit history in step. Paint and
 * SetColumns describe a change as a Step and hand it to Record, which applies it and files it for
 * undo; Undo and Redo move steps between the two stacks and run the same Apply backward or
 * forward. Apply ends by deriving drawn cells and rules from the new tiles. NewStage builds a
 * starting stage with the same grid helper, and ProblemsOf inspects a stage without changing it.
 */
#include "stage/stage_edit.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "stage/stage_rules_from_tiles.h"

namespace sr {
namespace {

// The kind new columns take in each row: grass over ground, sky above.
std::int32_t FreshCell(int row) {
  if (row == kGrassRow) return Grass;
  return row > kGrassRow ? Ground : Empty;
}

std::size_t At(int row, int column, int columns) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
         static_cast<std::size_t>(column);
}

std::vector<std::int32_t> Resized(const Stage& stage, int columns) {
  std::vector<std::int32_t> cells(static_cast<std::size_t>(kStageRows) *
                                  static_cast<std::size_t>(columns));
  for (int row = 0; row < kStageRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cells[At(row, column, columns)] =
          column < stage.columns ? stage.Cell(row, column) : FreshCell(row);
    }
  }
  return cells;
}

}  // namespace

std::vector<StageProblem> ProblemsOf(const Stage& stage) {
  std::vector<StageProblem> problems;
  for (int column = kStartFirstColumn; column <= kStartLastColumn && column < stage.columns;
       ++column) {
    if (stage.Cell(kStartRow, column) == Spike) {
      problems.push_back({StageProblemKind::SpikeOnStart, column});
      break;
    }
  }
  // A player walks off a platform's right end onto the ground beside it.
  for (int column = 0; column + 1 < stage.columns; ++column) {
    // With platform tiles in columns 10 to 12 and a hole at 13, column 12 is the end and 13 is
    // reported. A platform reaching the last column has no landing and is passed over.
    const bool platformEnds = stage.Cell(kPlatformRow, column) == Platform &&
                              stage.Cell(kPlatformRow, column + 1) != Platform;
    if (platformEnds && stage.Cell(kGrassRow, column + 1) == Hole) {
      problems.push_back({StageProblemKind::HoleUnderLanding, column + 1});
    }
    // Off a high platform's right end the fall lands on a platform that
    // begins within a column, else on the ground.
    const bool highEnds = stage.Cell(kHighPlatformRow, column) == HighPlatform &&
                          stage.Cell(kHighPlatformRow, column + 1) != HighPlatform;
    const bool caught =
        stage.Cell(kPlatformRow, column + 1) == Platform ||
        (column + 2 < stage.columns && stage.Cell(kPlatformRow, column + 2) == Platform);
    if (highEnds && !caught && stage.Cell(kGrassRow, column + 1) == Hole) {
      problems.push_back({StageProblemKind::HoleUnderLanding, column + 1});
    }
  }
  bool goal = false;
  // The goal is sought in the drawn cells, so FindDrawnCells must have run since the tiles last
  // changed.
  for (const DrawnCell& cell : stage.drawn) goal = goal || cell.kind == Goal;
  if (!goal) problems.push_back({StageProblemKind::NoGoal, stage.columns - 1});
  return problems;
}

Stage NewStage(int columns) {
  Stage stage;
  stage.header.nameJa = "新しいステージ";
  stage.header.nameEn = "New stage";
  stage.header.author = "Player";
  const int wanted = std::clamp(columns, kMinStageColumns, kMaxStageColumns);
  // Resized takes stage.columns as the old width, so the grid is built before the new width is
  // set; otherwise it would read cells that do not exist yet.
  stage.cells = Resized(stage, wanted);
  stage.columns = wanted;
  // Two by two goal tiles just above the grass: in 40 columns they fill columns 37 and 38, leaving
  // 39 free.
  const int goalColumn = stage.columns - 3;
  for (int row = kGrassRow - 2; row < kGrassRow; ++row) {
    for (int column = goalColumn; column < goalColumn + 2; ++column) {
      stage.cells[At(row, column, stage.columns)] = Goal;
    }
  }
  stage.FindDrawnCells();
  stage.rules = RulesFromTiles(stage);
  return stage;
}

StageEdit::StageEdit(Stage stage) : stage_(std::move(stage)) {
  stage_.FindDrawnCells();
  cursorRow_ = kStartRow;
}

void StageEdit::MoveCursor(int rows, int columns) {
  PlaceCursor(cursorRow_ + rows, cursorColumn_ + columns);
}

void StageEdit::PlaceCursor(int row, int column) {
  cursorRow_ = std::clamp(row, 0, kStageRows - 1);
  cursorColumn_ = std::clamp(column, 0, stage_.columns - 1);
}

void StageEdit::ChooseBrush(int index) { brush_ = std::clamp(index, 0, kPaintKindCount - 1); }

void StageEdit::NextBrush(int step) {
  // The remainder keeps the sign of a negative sum, hence the second one: brush 0 with step -1
  // gives -1, then 7.
  brush_ = ((brush_ + step) % kPaintKindCount + kPaintKindCount) % kPaintKindCount;
}

std::int32_t& StageEdit::CellAt(int row, int column) {
  return stage_.cells[At(row, column, stage_.columns)];
}

bool StageEdit::Paint(int row, int column, std::int32_t kind) {
  if (row < 0 || row >= kStageRows || column < 0 || column >= stage_.columns) return false;
  if (stage_.Cell(row, column) == kind) return false;
  Step step;
  step.row = row;
  step.column = column;
  step.before = stage_.Cell(row, column);
  step.after = kind;
  Record(std::move(step));
  return true;
}

bool StageEdit::SetColumns(int columns) {
  if (columns < kMinStageColumns || columns > kMaxStageColumns || columns == stage_.columns) {
    return false;
  }
  Step step;
  step.columnsBefore = stage_.columns;
  step.columnsAfter = columns;
  // Both whole grids are kept, so undoing a cut brings back the tiles that were cut off.
  step.cellsBefore = stage_.cells;
  step.cellsAfter = Resized(stage_, columns);
  Record(std::move(step));
  return true;
}

void StageEdit::SetNames(std::string nameJa, std::string nameEn) {
  if (nameJa == stage_.header.nameJa && nameEn == stage_.header.nameEn) return;
  // No undo clears this, nor does renaming back; only MarkSaved does.
  renamed_ = true;
  stage_.header.nameJa = std::move(nameJa);
  stage_.header.nameEn = std::move(nameEn);
}

void StageEdit::Record(Step step) {
  // Applied before the move below, which takes the step's grids away.
  Apply(step, true);
  undo_.push_back(std::move(step));
  if (undo_.size() > kUndoSteps) undo_.pop_front();
  redo_.clear();
  // Below zero the saved state was undone past: no redo reaches it again.
  changes_ = changes_ < 0 ? std::numeric_limits<long>::max() / 2 : changes_ + 1;
}

void StageEdit::Apply(const Step& step, bool forward) {
  if (step.columnsBefore == 0) {
    CellAt(step.row, step.column) = forward ? step.after : step.before;
  } else {
    stage_.columns = forward ? step.columnsAfter : step.columnsBefore;
    stage_.cells = forward ? step.cellsAfter : step.cellsBefore;
    // Same position, clamped again: a shorter stage may have left the cursor past its right end.
    PlaceCursor(cursorRow_, cursorColumn_);
  }
  Rederive();
}

void StageEdit::Rederive() {
  stage_.FindDrawnCells();
  stage_.rules = RulesFromTiles(stage_);
}

bool StageEdit::Undo() {
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  Apply(step, false);
  redo_.push_back(std::move(step));
  --changes_;
  return true;
}

bool StageEdit::Redo() {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  Apply(step, true);
  // No trim here: steps only return from undo_, so both stacks together never exceed kUndoSteps.
  undo_.push_back(std::move(step));
  ++changes_;
  return true;
}

}  // namespace sr
