#include "game/editor_pointer.h"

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

void PaintAt(StageEditor& editor, int button, int x, int y) {
  if (OnStatus(y)) return;
  StageEdit& edit = editor.edit;
  const Cell cell = CellAt(edit, x, y);
  const auto kind = button == static_cast<int>(kit::PointerButton::Left) ? edit.BrushKind() : Empty;
  if (edit.Paint(cell.row, cell.column, kind)) editor.note.clear();
}

void EndStroke(StageEditor& editor) {
  editor.strokeButton = -1;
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
  editor.strokeButton = button;
  editor.edit.BeginStroke();
  PaintAt(editor, button, x, y);
}

}  // namespace

void RunEditorPointer(StageEditor& editor, const kit::Pointer& pointer) {
  const auto left = kit::Index(kit::PointerButton::Left);
  if (editor.menuOpen) {
    if (editor.strokeButton >= 0) EndStroke(editor);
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
    if (editor.strokeButton < 0 && pointer.pressed[at]) {
      Press(editor, button, pointer.pressX[at], pointer.pressY[at]);
    }
  }
  if (editor.strokeButton < 0) return;
  const auto stroke = static_cast<std::size_t>(editor.strokeButton);
  if (pointer.held[stroke] && pointer.inside)
    PaintAt(editor, editor.strokeButton, pointer.x, pointer.y);
  if (pointer.released[stroke] || !pointer.held[stroke]) EndStroke(editor);
}

}  // namespace sr
