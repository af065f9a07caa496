// The editor by mouse: strokes paint and undo as one step, the right button
// clears, the wheel moves the cursor, the strip takes a tile, the status
// band opens the menu and its entries are chosen by a click.
#include "game/editor_pointer.h"

#include <gtest/gtest.h>

#include "game/pointer_menus.h"
#include "stage/stage_shelf.h"
#include "tests/support/game_harness.h"
#include "tests/support/memory_choices.h"

namespace sr {
namespace {

constexpr auto kLeft = kit::Index(kit::PointerButton::Left);
constexpr auto kRight = kit::Index(kit::PointerButton::Right);

// The picture's point in the middle of a cell, with the stage unscrolled.
int CellX(int column) { return column * kCellSize + kCellSize / 2; }
int CellY(int row) { return row * kCellSize + kCellSize / 2; }

kit::Pointer At(int x, int y) {
  kit::Pointer pointer;
  pointer.inside = true;
  pointer.x = x;
  pointer.y = y;
  return pointer;
}

kit::Pointer Press(std::size_t button, int x, int y, bool stillHeld = true) {
  kit::Pointer pointer = At(x, y);
  pointer.pressed[button] = true;
  pointer.pressX[button] = x;
  pointer.pressY[button] = y;
  pointer.held[button] = stillHeld;
  pointer.released[button] = !stillHeld;
  return pointer;
}

kit::Pointer Drag(std::size_t button, int x, int y) {
  kit::Pointer pointer = At(x, y);
  pointer.held[button] = true;
  return pointer;
}

kit::Pointer Release(std::size_t button, int x, int y) {
  kit::Pointer pointer = At(x, y);
  pointer.released[button] = true;
  return pointer;
}

TEST(EditorPointer, ADragPaintsEveryCellItCrossesAsOneStep) {
  StageEditor editor = OpenEditor(NewStage(kNewStageColumns), "");
  // The strip's fourth tile is the spike.
  RunEditorPointer(editor, Press(kLeft, kEditorStripX + 3 * kCellSize + 5, 10, false));
  ASSERT_EQ(editor.edit.BrushKind(), Spike);
  const Stage before = editor.edit.stage();
  RunEditorPointer(editor, Press(kLeft, CellX(3), CellY(9)));
  RunEditorPointer(editor, Drag(kLeft, CellX(4), CellY(9)));
  // A jump of the pointer within one pass paints the line between.
  RunEditorPointer(editor, Drag(kLeft, CellX(8), CellY(10)));
  RunEditorPointer(editor, Release(kLeft, CellX(8), CellY(10)));
  for (const auto& [row, column] : {std::pair{9, 3}, {9, 4}, {9, 5}, {10, 6}, {10, 7}, {10, 8}}) {
    EXPECT_EQ(editor.edit.stage().Cell(row, column), Spike) << row << "," << column;
  }
  EXPECT_EQ(editor.edit.stage().Cell(10, 5), Empty);
  EXPECT_EQ(editor.edit.stage().Cell(9, 6), Empty);
  EXPECT_EQ(editor.edit.UndoSteps(), 1u);
  // The rules follow the tiles: a zone over the spikes.
  EXPECT_NE(editor.edit.stage().rules.zones, before.rules.zones);
  ASSERT_TRUE(editor.edit.Undo());
  EXPECT_EQ(editor.edit.stage(), before);
  ASSERT_TRUE(editor.edit.Redo());
  EXPECT_EQ(editor.edit.stage().Cell(10, 8), Spike);

  // A click of the right button clears one cell, a step of its own; the
  // cursor never moves with the pointer.
  RunEditorPointer(editor, Press(kRight, CellX(4), CellY(9), false));
  EXPECT_EQ(editor.edit.stage().Cell(9, 4), Empty);
  EXPECT_EQ(editor.edit.UndoSteps(), 2u);
  EXPECT_EQ(editor.edit.cursorColumn(), 0);
  // A drag over the status band paints nothing there.
  RunEditorPointer(editor, Press(kLeft, CellX(1), CellY(8)));
  RunEditorPointer(editor, Drag(kLeft, CellX(1), kEditorStatusY + 4));
  RunEditorPointer(editor, Release(kLeft, CellX(1), kEditorStatusY + 4));
  EXPECT_EQ(editor.edit.UndoSteps(), 3u);
  EXPECT_FALSE(editor.menuOpen);
}

TEST(EditorPointer, TheWheelScrollsAndTheStatusBandOpensTheMenu) {
  StageEditor editor = OpenEditor(NewStage(kNewStageColumns), "");
  kit::Pointer wheel = At(300, 200);
  wheel.wheelUp = -2;  // two steps toward the player
  RunEditorPointer(editor, wheel);
  EXPECT_EQ(editor.edit.cursorColumn(), 2 * kWheelColumns);
  wheel.wheelUp = 1;
  RunEditorPointer(editor, wheel);
  EXPECT_EQ(editor.edit.cursorColumn(), kWheelColumns);
  // The stage scrolled with the cursor: a press paints the cell under it.
  editor.edit.PlaceCursor(kStartRow, 30);
  const int left = static_cast<int>(EditorScrollX(editor.edit));
  ASSERT_LT(left, 0);
  RunEditorPointer(editor, Press(kLeft, CellX(30) + left, CellY(5), false));
  EXPECT_EQ(editor.edit.stage().Cell(5, 30), editor.edit.BrushKind());

  RunEditorPointer(editor, Press(kLeft, 300, kEditorStatusY + 8, false));
  ASSERT_TRUE(editor.menuOpen);
  EXPECT_EQ(editor.edit.UndoSteps(), 1u);
  // Open, the menu takes no paint; a press beside it closes it.
  RunEditorPointer(editor, Press(kLeft, kEditorMenuLeft + 40, 100, false));
  EXPECT_TRUE(editor.menuOpen);
  RunEditorPointer(editor, Press(kLeft, 100, 100, false));
  EXPECT_FALSE(editor.menuOpen);
  EXPECT_EQ(editor.edit.UndoSteps(), 1u);
}

// In the game: the editor from the stage select, a stroke painted, then
// "Undo" in its menu chosen by a click, which taps the menu's keys.
TEST(EditorPointer, AClickOnTheMenusUndoUndoesTheStroke) {
  StageChoices choices;
  for (const ShelfStage& entry : KnownStages().entries()) {
    choices.stages.push_back(entry.stage);
    choices.rows.push_back(
        {entry.stage->header.nameJa, entry.stage->header.nameEn, entry.stage->columns, false, {}});
    choices.ghosts.push_back(nullptr);
    choices.practice.push_back(nullptr);
  }
  testing::MemoryChoices memory;
  testing::GameHarness h;
  h.game.extras.choices = &memory;
  h.game.extras.stages = &choices;
  h.game.extras.settings.language = Language::English;
  WatchEntriesForPointer();
  h.Pass();
  h.kit.RequestStages();
  h.Pass();
  // No workshop, so no editor in the stage select: open one as it would.
  h.game.held.editor = std::make_shared<StageEditor>(OpenEditor(NewStage(kNewStageColumns), ""));
  h.game.held.shown = HeldMenu::Editor;
  h.Pass();
  StageEditor& editor = *h.game.held.editor;
  const Stage before = editor.edit.stage();
  h.kit.SetPointer(Press(kLeft, CellX(3), CellY(9)));
  h.Pass();
  h.kit.SetPointer(Drag(kLeft, CellX(5), CellY(9)));
  h.Pass();
  h.kit.SetPointer(Release(kLeft, CellX(5), CellY(9)));
  h.Pass();
  ASSERT_EQ(editor.edit.UndoSteps(), 1u);
  h.kit.SetPointer(Press(kLeft, 300, kEditorStatusY + 8, false));
  h.Pass();
  ASSERT_TRUE(editor.menuOpen);
  h.Pass();  // the menu drawn: its entries on the picture
  // "Undo" is the menu's first entry, lit: a click on it is Enter.
  h.kit.SetPointer(Press(kLeft, kEditorMenuLeft + 60, 60 + 8, false));
  for (int i = 0; i < 4; ++i) h.Pass();
  EXPECT_EQ(editor.edit.stage(), before);
  EXPECT_EQ(editor.edit.RedoSteps(), 1u);
  EXPECT_TRUE(editor.menuOpen);  // undo keeps the menu open
  ListenToEntries(nullptr);
}

}  // namespace
}  // namespace sr
