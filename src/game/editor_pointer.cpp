#include "game/editor_pointer.h"

#include <algorithm>
#include <cstdlib>

#include "stage/stage.h"

namespace sr {
namespace {

struct Cell {
  int row = 0;
  int column = 0;
};

// The stage's cell under a point of the picture, as the editor shows it.
Cell CellAt(const StageEdit& edit, int x, int y) {
  const int left = static_cast<int>(EditorScrollX(edit));
  const int stageX = x - left;
  return {y / kCellSize, stageX < 0 ? -1 : stageX / kCellSize};
}

bool OnStrip(int x, int y) {
  return y < kCellSize + 4 && x >= kEditorStripX && x < kEditorStripX + kCellSize * kPaintKindCount;
}

bool OnStatus(int y) { return y >= kEditorStatusY - 2; }

bool Paint(StageEditor& editor, int button, Cell cell) {
  StageEdit& edit = editor.edit;
  const auto kind = button == static_cast<int>(kit::PointerButton::Left) ? edit.BrushKind() : Empty;
  if (!edit.Paint(cell.row, cell.column, kind)) return false;
  editor.note.clear();
  return true;
}

// The cells from the stroke's last to the one under (x, y), so that a quick
// drag leaves no holes in its line.
void PaintTo(StageEditor& editor, int x, int y) {
  if (OnStatus(y)) return;
  StageEditor::Stroke& stroke = editor.stroke;
  const Cell to = CellAt(editor.edit, x, y);
  const int rows = to.row - stroke.row, columns = to.column - stroke.column;
  const int steps = std::max(std::abs(rows), std::abs(columns));
  for (int i = 1; i <= steps; ++i) {
    // Rounded to the nearest cell, halves away from the start.
    const auto along = [&](int span) {
      const int scaled = span * i * 2;
      return (scaled + (scaled >= 0 ? steps : -steps)) / (2 * steps);
    };
    Paint(editor, stroke.button, {stroke.row + along(rows), stroke.column + along(columns)});
  }
  stroke.row = to.row;
  stroke.column = to.column;
}

void EndStroke(StageEditor& editor) {
  editor.stroke.button = -1;
  editor.edit.EndStroke();
}

// A press of either button: the strip, the status band, or a stroke.
void Press(StageEditor& editor, int button, int x, int y) {
  if (OnStrip(x, y)) {
    if (button == static_cast<int>(kit::PointerButton::Left)) {
      editor.edit.ChooseBrush((x - kEditorStripX) / kCellSize);
    }
    return;
  }
  if (OnStatus(y)) {
    editor.menuOpen = true;
    editor.menuCursor = 0;
    return;
  }
  const Cell cell = CellAt(editor.edit, x, y);
  editor.stroke = {button, cell.row, cell.column};
  editor.edit.BeginStroke();
  Paint(editor, button, cell);
}

}  // namespace

void RunEditorPointer(StageEditor& editor, const kit::Pointer& pointer) {
  const auto left = kit::Index(kit::PointerButton::Left);
  // The names are written by keys and buttons alone.
  if (editor.naming) {
    if (editor.stroke.button >= 0) EndStroke(editor);
    return;
  }
  if (editor.menuOpen) {
    if (editor.stroke.button >= 0) EndStroke(editor);
    if (pointer.pressed[left] && pointer.pressX[left] < kEditorMenuLeft) {
      editor.menuOpen = false;
      editor.clash.reset();
    }
    return;
  }
  const int wheel = pointer.wheelRight - pointer.wheelUp;
  if (wheel != 0) editor.edit.MoveCursor(0, wheel * kWheelColumns);
  for (int button = 0; button < kit::kPointerButtonCount; ++button) {
    const auto at = static_cast<std::size_t>(button);
    if (editor.stroke.button < 0 && pointer.pressed[at]) {
      Press(editor, button, pointer.pressX[at], pointer.pressY[at]);
    }
  }
  if (editor.stroke.button < 0) return;
  const auto held = static_cast<std::size_t>(editor.stroke.button);
  if (pointer.held[held] && pointer.inside) PaintTo(editor, pointer.x, pointer.y);
  if (pointer.released[held] || !pointer.held[held]) EndStroke(editor);
}

}  // namespace sr
