/*
 * Runs and draws one pass of the stage editor. RunStageEditor hands the pass's keys to one
 * handler, for the names, the menu or the cursor, and then draws the state that handler left. The
 * handlers change the stage through StageEdit and keep the rest, such as the open menu, its cursor
 * and the note, in the StageEditor. What they cannot do themselves, such as saving, testing or
 * leaving, they return as an EditorOutcome for the caller to carry out. Drawing only reads the
 * editor.
 */
#include "game/stage_editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "screens/menu_keys.h"
#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"
#include "stage/stage_draw.h"

namespace sr {
namespace {

constexpr kit::Color kShade = kit::MakeColor(0, 0, 0);
constexpr kit::Color kZoneColor = kit::MakeColor(255, 64, 64);
constexpr kit::Color kHoleColor = kit::MakeColor(255, 160, 0);
constexpr kit::Color kLandColor = kit::MakeColor(0, 200, 255);
constexpr kit::Color kGoalColor = kit::MakeColor(0, 255, 0);
constexpr int kStripX = kEditorStripX, kStatusY = kEditorStatusY, kHintY = 462;
// Labels start at kMenuX; the menu's shade starts 36 pixels further left, which leaves room for
// the marker.
constexpr int kMenuX = kEditorMenuLeft + 36, kMenuY = 60, kMenuStep = 26, kMenuValueX = 520;
// A held arrow moves again after this many passes, then every few.
constexpr int kRepeatAfter = 15, kRepeatEvery = 3;

// Indexed by the brush, as kPaintKinds is, so both must keep the same order.
constexpr TextId kTileNames[kPaintKindCount] = {
    TextId::TileGround,   TextId::TileGrass,        TextId::TileHole, TextId::TileSpike,
    TextId::TilePlatform, TextId::TileHighPlatform, TextId::TileGoal, TextId::TileEmpty};
// Indexed by the number of an EditorEntry, so the order must follow that enum.
constexpr TextId kEntryNames[kEditorEntryCount] = {
    TextId::EditorUndo,     TextId::EditorRedo,     TextId::EditorTile,      TextId::EditorLength,
    TextId::EditorOutlines, TextId::EditorTestHere, TextId::EditorFindRoute, TextId::EditorSave,
    TextId::EditorExport,   TextId::EditorName,     TextId::EditorLeave};

// True in the first pass of a hold, then at each multiple of 3 above 15: passes 1, 18, 21, 24 and
// so on. A key that is up has a hold of 0 and gives false.
bool Repeats(const Input& input, Key key) {
  const std::int32_t hold = input.keyHold[kit::Index(key)];
  return hold == 1 || (hold > kRepeatAfter && hold % kRepeatEvery == 0);
}

// Four bars two pixels thick, all inside the given corners, so what the frame surrounds stays in
// sight.
void Outline(kit::Kit& kit, int x1, int y1, int x2, int y2, kit::Color color) {
  kit.DrawFilledBox(x1, y1, x2, y1 + 2, color);
  kit.DrawFilledBox(x1, y2 - 2, x2, y2, color);
  kit.DrawFilledBox(x1, y1, x1 + 2, y2, color);
  kit.DrawFilledBox(x2 - 2, y1, x2, y2, color);
}

// Bounds the position before the cast, since turning a float beyond int's range into an int is
// undefined. A rule's bound may lie far off the stage: at a width of 3200, a stageX of 10000
// becomes 3264, and a scroll of -1000 puts it at 2264, still past the stage's end.
int ScreenX(float stageX, float scrollX, const Stage& stage) {
  const float bounded = std::clamp(stageX, -64.0f, static_cast<float>(stage.Width() + 64));
  return static_cast<int>(bounded + scrollX);
}

// A span of the player's left edge as a bar the player's width longer.
void SpanBar(kit::Kit& kit, const Span& span, int y, float scrollX, const Stage& stage,
             kit::Color color) {
  const int x1 = ScreenX(span.from, scrollX, stage);
  const int x2 = ScreenX(span.to + static_cast<float>(kCellSize), scrollX, stage);
  kit.DrawFilledBox(x1, y, x2, y + 4, color);
}

void DrawOutlines(kit::Kit& kit, const Stage& stage, float scrollX) {
  const StageRules& rules = stage.rules;
  for (const HazardZone& zone : rules.zones) {
    // The zone's bounds are positions of the player's corner, so the far sides grow by a cell to
    // frame what the player would cover. A zone reaching above the screen gets its upper edge at
    // 0, where it can be seen.
    Outline(kit, ScreenX(zone.minX, scrollX, stage), static_cast<int>(std::max(zone.minY, 0.0f)),
            ScreenX(zone.maxX + static_cast<float>(kCellSize), scrollX, stage),
            static_cast<int>(zone.maxY) + kCellSize, kZoneColor);
  }
  // The bars lie at fixed heights, whatever the tiles there: holes low, landings at 220 and high
  // landings 32 pixels above those, so that overlapping spans stay apart.
  for (const Span& hole : rules.holes) SpanBar(kit, hole, 380, scrollX, stage, kHoleColor);
  for (const Landing& landing : rules.landings) {
    SpanBar(kit, landing.span, 220, scrollX, stage, kLandColor);
  }
  for (const Landing& landing : rules.highLandings) {
    SpanBar(kit, landing.span, 188, scrollX, stage, kLandColor);
  }
  const int goal = ScreenX(rules.goalX, scrollX, stage);
  kit.DrawFilledBox(goal, 0, goal + 2, kScreenHeight, kGoalColor);
}

// The tiles to paint with, along the top, the brush lit.
void DrawStrip(kit::Kit& kit, const StageEdit& edit, const Images& images) {
  // A throwaway stage with one tile of each kind in its top row, so the strip's tiles look just as
  // they do on the stage. The first kPaintKindCount cells are that row; the rows below stay Empty.
  Stage strip;
  strip.columns = kPaintKindCount;
  strip.cells.assign(static_cast<std::size_t>(kStageRows) * kPaintKindCount, Empty);
  for (int i = 0; i < kPaintKindCount; ++i)
    strip.cells[static_cast<std::size_t>(i)] = kPaintKinds[i];
  strip.FindDrawnCells();
  kit.DrawFilledBox(kStripX - 4, 0, kStripX + kCellSize * kPaintKindCount + 4, kCellSize + 4,
                    kShade);
  // The scroll is added to stage positions, so a positive one moves the strip's column 0 to
  // kStripX.
  DrawStage(kit, strip, static_cast<float>(kStripX), images);
  const int x = kStripX + kCellSize * edit.brush();
  Outline(kit, x - 2, 0, x + kCellSize + 2, kCellSize + 2, colorYellow);
}

std::string ProblemText(Language lang, const StageProblem& problem) {
  switch (problem.kind) {
    case StageProblemKind::NoGoal:
      return std::string(Text(lang, TextId::EditorNoGoal));
    case StageProblemKind::HoleUnderLanding:
      // Columns count from 0 in the code and from 1 on the screen.
      return Text(lang, TextId::EditorHoleUnderLanding, {std::to_string(problem.column + 1)});
    case StageProblemKind::SpikeOnStart:
      return std::string(Text(lang, TextId::EditorSpikeOnStart));
  }
  // Reached only by a value outside the enum. Without a default, a compiler can warn when a new
  // kind has no wording.
  return {};
}

void DrawStatus(kit::Kit& kit, const StageEditor& editor, const Wording& words) {
  const Language lang = words.language;
  const StageEdit& edit = editor.edit;
  kit.DrawFilledBox(0, kStatusY - 2, kScreenWidth, kScreenHeight, kShade);
  const std::vector<StageProblem> problems = ProblemsOf(edit.stage());
  std::string status =
      Text(lang, TextId::EditorCursor,
           {std::to_string(edit.cursorColumn() + 1), std::to_string(edit.stage().columns),
            std::to_string(edit.cursorRow() + 1)});
  status += "  ";
  // One message at a time: a note hides the problems, and of several problems only the first is
  // told, so mending it brings up the next. RunCursor clears the note once a tile is painted or
  // cleared.
  if (!editor.note.empty()) {
    status += editor.note;
  } else if (problems.empty()) {
    status += Text(lang, editor.authorCleared ? TextId::AuthorCleared : TextId::EditorReady);
  } else {
    status += ProblemText(lang, problems.front());
  }
  // The warning colour is for a problem that is really on the line; a note stays white even while
  // the stage has problems.
  const kit::Color color = problems.empty() || !editor.note.empty() ? colorWhite : kZoneColor;
  kit.DrawTextAt(4, kStatusY, color, FittedText(status, kScreenWidth - 8).c_str());
  if (words.names != nullptr) {
    // The keys alone, to fit one line; the pad's buttons are the same
    // controls (docs/stages.md).
    const auto keys = [&](Control control) {
      return words.names->keys[static_cast<std::size_t>(control)];
    };
    const std::string hint = Text(
        lang, TextId::EditorHint,
        {keys(Control::Jump), keys(Control::Retry), keys(Control::Stages), keys(Control::Confirm)});
    kit.DrawTextAt(4, kHintY, colorWhite, FittedText(hint, kScreenWidth - 8).c_str());
  }
}

// An empty string means the entry has no value; DrawMenu tests for it to choose the form of
// DrawEntry.
std::string EntryValue(const StageEditor& editor, EditorEntry entry, Language lang) {
  switch (entry) {
    case EditorEntry::Tile:
      return "< " + std::string(Text(lang, kTileNames[editor.edit.brush()])) + " >";
    case EditorEntry::Length:
      return "< " + std::to_string(editor.edit.stage().columns) + " >";
    case EditorEntry::Outlines:
      return std::string(Text(lang, editor.outlines ? TextId::On : TextId::Off));
    default:
      return {};
  }
}

void DrawMenu(kit::Kit& kit, const StageEditor& editor, const Wording& words) {
  const Language lang = words.language;
  // A name clash takes the place of the whole list: its question stands at 36, above the two
  // choices at 60 and 86, so the shade starts higher, at 30 instead of 52.
  const int entries = editor.clash ? 2 : kEditorEntryCount;
  const int top = kMenuY - (editor.clash ? 30 : 8);
  kit.DrawFilledBox(kMenuX - 36, top, kScreenWidth - 8, kMenuY + entries * kMenuStep + 4, kShade);
  if (editor.clash) {
    const std::string line = Text(lang, TextId::EditorNameClash, {*editor.clash});
    // The text starts 28 left of kMenuX and the shade ends 8 before the screen's edge, which
    // leaves kScreenWidth - kMenuX + 20; fitting to 16 keeps a margin of 4.
    kit.DrawTextAt(kMenuX - 28, kMenuY - 24, colorWhite,
                   FittedText(line, kScreenWidth - kMenuX + 16).c_str());
    const TextId choices[] = {TextId::EditorReplace, TextId::EditorKeepBoth};
    for (int i = 0; i < 2; ++i) {
      DrawEntry(kit, kMenuX, kMenuY + i * kMenuStep, std::string(Text(lang, choices[i])),
                i == editor.clashCursor);
    }
    return;
  }
  for (int i = 0; i < kEditorEntryCount; ++i) {
    const auto entry = static_cast<EditorEntry>(i);
    const std::string label(Text(lang, kEntryNames[i]));
    const std::string value = EntryValue(editor, entry, lang);
    const int y = kMenuY + i * kMenuStep;
    if (value.empty()) {
      DrawEntry(kit, kMenuX, y, label, i == editor.menuCursor);
    } else {
      DrawEntry(kit, kMenuX, y, label, kMenuValueX, value, i == editor.menuCursor);
    }
  }
}

// Answers the question DrawMenu shows for a clash; row 0 must stay the replacing choice, as in its
// list. Going back drops only the question and returns to the menu, while choosing closes both.
EditorOutcome RunClash(StageEditor& editor, const MenuKeys& keys) {
  editor.clashCursor = MovedCursor(editor.clashCursor, keys, 2);
  if (keys.back) {
    editor.clash.reset();
  } else if (keys.choose) {
    const bool replace = editor.clashCursor == 0;
    editor.clash.reset();
    editor.menuOpen = false;
    return replace ? EditorOutcome::SaveReplacing : EditorOutcome::SaveAsNew;
  }
  return EditorOutcome::Stay;
}

EditorOutcome RunMenu(StageEditor& editor, const MenuKeys& keys, bool backKey) {
  // The question comes before the menu's own keys, so going back there does not close the menu as
  // well.
  if (editor.clash) return RunClash(editor, keys);
  if (backKey || keys.back) {
    editor.menuOpen = false;
    return EditorOutcome::Stay;
  }
  // Moved before the entry is read, so a side key or a choice in the same pass acts on the entry
  // just reached.
  editor.menuCursor = MovedCursor(editor.menuCursor, keys, kEditorEntryCount);
  // Left and right together cancel out to 0.
  const int side = (keys.right ? 1 : 0) - (keys.left ? 1 : 0);
  StageEdit& edit = editor.edit;
  const auto entry = static_cast<EditorEntry>(editor.menuCursor);
  if (side != 0) {
    if (entry == EditorEntry::Tile) edit.NextBrush(side);
    if (entry == EditorEntry::Length) edit.SetColumns(edit.stage().columns + side);
    if (entry == EditorEntry::Outlines) editor.outlines = !editor.outlines;
  }
  if (!keys.choose) return EditorOutcome::Stay;
  switch (entry) {
    case EditorEntry::Undo:
      edit.Undo();
      return EditorOutcome::Stay;  // the menu stays: confirm again undoes again
    case EditorEntry::Redo:
      edit.Redo();
      return EditorOutcome::Stay;
    case EditorEntry::Tile:
    case EditorEntry::Length:
      // Left and right have already changed the value, so choosing only closes the menu and
      // returns to the cursor.
      editor.menuOpen = false;
      return EditorOutcome::Stay;
    case EditorEntry::Outlines:
      editor.outlines = !editor.outlines;
      return EditorOutcome::Stay;
    case EditorEntry::TestHere:
      editor.menuOpen = false;
      return EditorOutcome::TestHere;
    case EditorEntry::FindRoute:
      editor.menuOpen = false;
      return EditorOutcome::FindRoute;
    case EditorEntry::Save:
      // The menu stays open, unlike for Export: a name clash is drawn and answered inside it, and
      // RunClash is reached only while it is open.
      return EditorOutcome::Save;
    case EditorEntry::Export:
      editor.menuOpen = false;
      return EditorOutcome::Export;
    case EditorEntry::Name:
      editor.menuOpen = false;
      // From the next pass on, the naming takes all keys; RunNaming opens the menu again when it
      // ends.
      editor.naming = OpenNameEntry(edit.stage().header.nameEn, edit.stage().header.nameJa);
      return EditorOutcome::Stay;
    case EditorEntry::Leave:
      return EditorOutcome::Leave;
  }
  return EditorOutcome::Stay;
}

// Tests the keys in order of weight: going back and Enter open the menu and end the pass's work,
// so nothing moves or is painted in that pass. After that come the move, the brush and the paint,
// each using what the one before it left.
EditorOutcome RunCursor(StageEditor& editor, const Input& input, const MenuKeys& keys, bool backKey,
                        bool nextTile) {
  StageEdit& edit = editor.edit;
  if (backKey || keys.back) {
    editor.menuOpen = true;
    // Going back does not leave at once: it lights Leave, and a further Enter confirms it.
    editor.menuCursor = static_cast<int>(EditorEntry::Leave);
    return EditorOutcome::Stay;
  }
  if (Pressed(input, Key::Enter)) {
    editor.menuOpen = true;
    editor.menuCursor = 0;
    return EditorOutcome::Stay;
  }
  const int rows = (Repeats(input, Key::Down) ? 1 : 0) - (Repeats(input, Key::Up) ? 1 : 0);
  const int columns = (Repeats(input, Key::Right) ? 1 : 0) - (Repeats(input, Key::Left) ? 1 : 0);
  // Before the painting below, so a held key paints the cell the cursor arrives at, not the one it
  // left.
  if (rows != 0 || columns != 0) edit.MoveCursor(rows, columns);
  if (nextTile) edit.NextBrush(1);
  // Held down while moving, jump paints a line and retry clears one.
  const bool moved = rows != 0 || columns != 0;
  // At rest, a held key paints just once, on its press. With an arrow held too, it paints whenever
  // the arrow repeats. Jump wins when both jump and retry are down.
  if (Pressed(input, Key::Space) || (moved && Held(input, Key::Space))) {
    if (edit.PaintAtCursor()) editor.note.clear();
  } else if (Pressed(input, Key::Retry) || (moved && Held(input, Key::Retry))) {
    if (edit.ClearAtCursor()) editor.note.clear();
  }
  return EditorOutcome::Stay;
}

// Needs editor.naming to be set. Done and Cancel end alike, back in the menu with Name lit; only
// Done stores the names.
EditorOutcome RunNaming(StageEditor& editor, const MenuKeys& keys, bool backKey, bool nextTile,
                        std::string_view typed) {
  NameEntry& naming = *editor.naming;
  const NameKeys nameKeys{keys, keys.choose, keys.back, nextTile, backKey, typed};
  switch (RunNameEntry(naming, nameKeys)) {
    case NameEntryOutcome::Stay:
      return EditorOutcome::Stay;
    case NameEntryOutcome::Done:
      editor.edit.SetNames(naming.names[static_cast<std::size_t>(NameField::Japanese)],
                           naming.names[static_cast<std::size_t>(NameField::English)]);
      break;
    case NameEntryOutcome::Cancel:
      break;
  }
  // Destroys what `naming` refers to, so the names must be stored before this and the reference
  // not used after it.
  editor.naming.reset();
  editor.menuOpen = true;
  editor.menuCursor = static_cast<int>(EditorEntry::Name);
  return EditorOutcome::Stay;
}

}  // namespace

StageEditor OpenEditor(Stage stage, std::string file) {
  StageEditor editor;
  editor.edit = StageEdit(std::move(stage));
  editor.file = std::move(file);
  // Built from the editor's own stage, as the parameter has been moved from by now. A RouteCheck
  // can be neither copied nor moved; held by a shared pointer, it does not keep the StageEditor
  // from being either.
  editor.routeCheck = std::make_shared<RouteCheck>(editor.edit.stage());
  return editor;
}

// Draws only during a test round with a note to show; a null editor is allowed. The shade is the
// text's width and a margin of 4 on each side, so the rest of the stage's bottom stays in sight.
void DrawTrialNote(kit::Kit& kit, const StageEditor* editor) {
  if (editor == nullptr || !editor->testing || editor->note.empty()) return;
  const std::string line = FittedText(editor->note, kScreenWidth - 8);
  kit.DrawFilledBox(0, kHintY - 2, TextWidth(line) + 8, kScreenHeight, kShade);
  kit.DrawTextAt(4, kHintY, colorWhite, line.c_str());
}

// Puts the middle of the cursor's cell at the middle of the screen, except near the stage's ends,
// where the view stops. With cells of 32, a screen of 640 and a stage of 3200, column 30 wants 960
// + 16 - 320 = 656 and gives -656; column 2 wants -240 and gives 0. The inner max keeps the upper
// bound from falling below 0 on a stage narrower than the screen, which std::clamp does not allow.
float EditorScrollX(const StageEdit& edit) {
  const int width = edit.stage().Width();
  const int wanted = edit.cursorColumn() * kCellSize + kCellSize / 2 - kScreenWidth / 2;
  return -static_cast<float>(std::clamp(wanted, 0, std::max(0, width - kScreenWidth)));
}

// Draws from back to front, so the order matters: the strip and status cover the stage and its
// outlines, the menu covers those, and the naming shades the whole screen before it draws.
void DrawStageEditor(kit::Kit& kit, const StageEditor& editor, const Images& images,
                     const Wording& words) {
  const StageEdit& edit = editor.edit;
  const float scrollX = EditorScrollX(edit);
  DrawStage(kit, edit.stage(), scrollX, images);
  if (editor.outlines) DrawOutlines(kit, edit.stage(), scrollX);
  const int x = edit.cursorColumn() * kCellSize + static_cast<int>(scrollX);
  const int y = edit.cursorRow() * kCellSize;
  Outline(kit, x, y, x + kCellSize, y + kCellSize, colorYellow);
  DrawStrip(kit, edit, images);
  if (editor.authorCleared) {
    // Along the top right, beside the tiles: the proof stands until the
    // next change.
    const std::string proven(Text(words.language, TextId::AuthorCleared));
    const int width = TextWidth(proven);
    kit.DrawFilledBox(kScreenWidth - width - 12, 0, kScreenWidth, 22, kShade);
    kit.DrawTextAt(kScreenWidth - width - 6, 3, kGoalColor, proven.c_str());
  }
  DrawStatus(kit, editor, words);
  if (editor.menuOpen) DrawMenu(kit, editor, words);
  if (editor.naming) {
    kit.DrawFilledBox(0, 0, kScreenWidth, kScreenHeight, kShade);
    DrawNameEntry(kit, *editor.naming, words);
  }
}

EditorOutcome RunStageEditor(kit::Kit& kit, const Input& input, bool backKey, bool nextTile,
                             StageEditor& editor, const Images& images, const Wording& words,
                             std::string_view typed) {
  const MenuKeys keys = MenuKeysOf(input);
  // Naming goes before the menu, and the menu before the cursor. Only one handler runs in a pass,
  // so the key that opens a menu is not also read by that menu.
  const EditorOutcome outcome = editor.naming ? RunNaming(editor, keys, backKey, nextTile, typed)
                                : editor.menuOpen
                                    ? RunMenu(editor, keys, backKey)
                                    : RunCursor(editor, input, keys, backKey, nextTile);
  // Drawn after the handler, so the picture already shows what this pass's keys did.
  DrawStageEditor(kit, editor, images, words);
  return outcome;
}

}  // namespace sr
