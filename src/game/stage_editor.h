// The stage editor: the stage being made at 1x, scrolled with the cursor
// cell, a strip of tiles to paint with, the rule tables as outlines and a
// line naming what would spoil a round. The game's own keys do everything:
// the arrows move the cursor, jump paints, retry clears, the stages key
// takes the next tile, confirm opens the editor's menu (undo, redo, tile,
// length, outlines, test, route, save, export, name, leave) and back opens it on
// "Leave the editor". What the menu asks of the game (save, test, look for
// a route) comes back as an outcome for the held screens to do.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/practice.h"
#include "game/route_check.h"
#include "kit/kit.h"
#include "screens/name_entry.h"
#include "shared/images.h"
#include "shared/input.h"
#include "shared/player_choices.h"
#include "stage/stage_edit.h"

namespace sr {

// Where the editor draws its parts, in the picture: the tile strip along the
// top from kEditorStripX, a tile a cell wide, the status band from
// kEditorStatusY down, and its menu's box from kEditorMenuLeft rightwards.
inline constexpr int kEditorStripX = 8;
inline constexpr int kEditorStatusY = 444;
inline constexpr int kEditorMenuLeft = 304;

enum class EditorEntry {
  Undo,
  Redo,
  Tile,
  Length,
  Outlines,
  TestHere,
  FindRoute,
  Save,
  Export,
  Name,
  Leave
};
inline constexpr int kEditorEntryCount = 11;

struct StageEditor {
  StageEdit edit{NewStage(kNewStageColumns)};
  // The player's stage file this edit saves over; "" for a stage never
  // saved by the player (a new one, or a shipped one).
  std::string file;
  bool outlines = true;
  bool menuOpen = false;
  int menuCursor = 0;
  // Saving found another stage under the name: the menu asks instead.
  std::optional<std::string> clash;
  int clashCursor = 0;
  // The stage's names being written, over the editor.
  std::optional<NameEntry> naming;
  // A line from the last thing done (saved, a route found ...).
  std::string note;
  // The stroke the mouse paints: its button (kit::PointerButton, -1 for
  // none) and the cell it painted last.
  struct Stroke {
    int button = -1;
    int row = 0;
    int column = 0;
  };
  Stroke stroke;
  // The route finder at work on the stage as it stands, from the editor's
  // opening on (game/route_check.h): testing from the cursor starts from
  // what it knows, never waiting for it.
  std::shared_ptr<RouteCheck> routeCheck;
  // "Find a route" was chosen: its answer shows once the finder has one.
  bool routeAsked = false;
  // Testing from the cursor: the stage as it stood and the route run up to
  // the column (game/editor_trial.h).
  bool testing = false;
  Stage tested;
  Route trialRoute;
  // The stage as it stands is cleared by its author (game/stage_workshop.h),
  // as last asked for `provenStage`.
  bool authorCleared = false;
  std::optional<Stage> provenStage;
};

enum class EditorOutcome {
  Stay,
  Leave,
  Save,
  SaveReplacing,
  SaveAsNew,
  TestHere,
  FindRoute,
  Export
};

// A fresh editor on the stage; `file` as in StageEditor.
StageEditor OpenEditor(Stage stage, std::string file);

// Runs one pass of the editor and draws it (the screen is cleared by the
// caller). `input` holds the menu keys' hold counts; `nextTile` is the
// stages key, `backKey` the pause key; `typed` the text the keyboard typed
// in the pass, which only the names take.
EditorOutcome RunStageEditor(kit::Kit& kit, const Input& input, bool backKey, bool nextTile,
                             StageEditor& editor, const Images& images, const Wording& words,
                             std::string_view typed = {});

// Draws the editor as it stands, acting on no key.
void DrawStageEditor(kit::Kit& kit, const StageEditor& editor, const Images& images,
                     const Wording& words);

// Over a round that tests the stage, along the bottom: where the test
// started from (the editor's note). Nothing when no test is under way.
void DrawTrialNote(kit::Kit& kit, const StageEditor* editor);

// The screen x of the stage's left edge with the cursor column in view.
float EditorScrollX(const StageEdit& edit);

}  // namespace sr
