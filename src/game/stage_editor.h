// The stage editor: the stage being made at 1x, scrolled with the cursor
// cell, a strip of tiles to paint with, the rule tables as outlines and a
// line naming what would spoil a round. The game's own keys do everything:
// the arrows move the cursor, jump paints, retry clears, the stages key
// takes the next tile, confirm opens the editor's menu (undo, redo, tile,
// length, outlines, test, route, save, leave) and back opens it on
// "Leave the editor". What the menu asks of the game (save, test, look for
// a route) comes back as an outcome for the held screens to do.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/practice.h"
#include "game/route_check.h"
#include "kit/kit.h"
#include "shared/images.h"
#include "shared/input.h"
#include "shared/player_choices.h"
#include "stage/stage_edit.h"

namespace sr {

enum class EditorEntry { Undo, Redo, Tile, Length, Outlines, TestHere, FindRoute, Save, Leave };
inline constexpr int kEditorEntryCount = 9;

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
  // A line from the last thing done (saved, a route found ...).
  std::string note;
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
};

enum class EditorOutcome { Stay, Leave, Save, SaveReplacing, SaveAsNew, TestHere, FindRoute };

// A fresh editor on the stage; `file` as in StageEditor.
StageEditor OpenEditor(Stage stage, std::string file);

// Runs one pass of the editor and draws it (the screen is cleared by the
// caller). `input` holds the menu keys' hold counts; `nextTile` is the
// stages key, `backKey` the pause key.
EditorOutcome RunStageEditor(kit::Kit& kit, const Input& input, bool backKey, bool nextTile,
                             StageEditor& editor, const Images& images, const Wording& words);

// Draws the editor as it stands, acting on no key.
void DrawStageEditor(kit::Kit& kit, const StageEditor& editor, const Images& images,
                     const Wording& words);

// Over a round that tests the stage, along the bottom: where the test
// started from (the editor's note). Nothing when no test is under way.
void DrawTrialNote(kit::Kit& kit, const StageEditor* editor);

// The screen x of the stage's left edge with the cursor column in view.
float EditorScrollX(const StageEdit& edit);

}  // namespace sr
