// A stage being made: its tiles, the cell the cursor is on, the strokes that
// can be undone and redone, its length and its names. No drawing here; the
// editor screen (game/stage_editor.h) shows it. Every change lays the
// tables over the tiles afresh (stage/stage_rules_from_tiles.h), so what
// the editor shows and tests is what a saved stage plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "stage/stage.h"

namespace sr {

// What the tile strip offers, in its order.
inline constexpr std::int32_t kPaintKinds[] = {Ground,   Grass,        Hole, Spike,
                                               Platform, HighPlatform, Goal, Empty};
inline constexpr int kPaintKindCount = 8;

// Steps kept for undo; the oldest goes first.
inline constexpr std::size_t kUndoSteps = 200;
inline constexpr int kNewStageColumns = 40;

// The rows whose tiles the rules read: platforms, the grass (holes).
inline constexpr int kPlatformRow = 7;
inline constexpr int kHighPlatformRow = 6;
inline constexpr int kGrassRow = 12;
// The row the player stands in at the start, and its columns.
inline constexpr int kStartRow = 11;
inline constexpr int kStartFirstColumn = 1;
inline constexpr int kStartLastColumn = 2;

enum class StageProblemKind { NoGoal, HoleUnderLanding, SpikeOnStart };

struct StageProblem {
  StageProblemKind kind;
  int column = 0;  // where it is
  friend bool operator==(const StageProblem&, const StageProblem&) = default;
};

// What would spoil a round on the stage, left to right.
std::vector<StageProblem> ProblemsOf(const Stage& stage);

// A stage to start from: grass over two rows of ground, a goal near the end,
// named "New stage" by "Player".
Stage NewStage(int columns);

class StageEdit {
 public:
  // Opens a stage as it is; its own tables stay until the first change.
  explicit StageEdit(Stage stage);

  const Stage& stage() const { return stage_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  int brush() const { return brush_; }  // an index into kPaintKinds
  std::int32_t BrushKind() const { return kPaintKinds[brush_]; }

  void MoveCursor(int rows, int columns);
  void PlaceCursor(int row, int column);
  void ChooseBrush(int index);
  void NextBrush(int step);

  // Sets a cell; false (and no undo step) when it already was that kind.
  bool Paint(int row, int column, std::int32_t kind);
  bool PaintAtCursor() { return Paint(cursorRow_, cursorColumn_, BrushKind()); }
  bool ClearAtCursor() { return Paint(cursorRow_, cursorColumn_, Empty); }
  // Cuts or extends the stage at its right end (new columns empty but for
  // grass and ground); false when outside the bounds or unchanged.
  bool SetColumns(int columns);
  void SetNames(std::string nameJa, std::string nameEn);

  bool Undo();
  bool Redo();
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }
  // Changed since it was opened or last marked saved.
  bool changed() const { return changes_ != 0 || renamed_; }
  void MarkSaved() {
    changes_ = 0;
    renamed_ = false;
  }

 private:
  // One undoable change: a cell, or the whole grid when the length changed.
  struct Step {
    int row = 0;
    int column = 0;
    std::int32_t before = Empty;
    std::int32_t after = Empty;
    int columnsBefore = 0;  // 0 for a cell step
    int columnsAfter = 0;
    std::vector<std::int32_t> cellsBefore;
    std::vector<std::int32_t> cellsAfter;
  };

  void Apply(const Step& step, bool forward);
  void Record(Step step);
  void Rederive();
  std::int32_t& CellAt(int row, int column);

  Stage stage_;
  int cursorRow_ = kGrassRow;
  int cursorColumn_ = 0;
  int brush_ = 0;
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  long changes_ = 0;      // steps away from the saved state; undo counts back
  bool renamed_ = false;  // names are no undo step
};

}  // namespace sr
