// The editor by mouse (or a finger, which is the left button): a press and
// a drag paint the tiles under the pointer's path with the brush, the right button
// paints empty, each stroke one step to undo; the wheel moves the cursor's
// column, so the stage scrolls; a tile of the strip takes it as the brush; a
// press on the status band opens the editor's menu, and one beside the open
// menu closes it (its entries are chosen as every menu's are:
// game/pointer_menus.h). The editor is no round and no record holds it, so
// the pointer acts on the edit at once, through the edit's own operations.
#pragma once

#include "game/stage_editor.h"
#include "kit/kit.h"

namespace sr {

// Columns the cursor moves for one step of the wheel.
inline constexpr int kWheelColumns = 4;

void RunEditorPointer(StageEditor& editor, const kit::Pointer& pointer);

}  // namespace sr
