// The stage editor as a player reaches it: from the stage select, painting
// with the game's keys, undoing through its menu and saving into a stages
// folder, where the saved stage reads back and joins the stage select.
#include "game/stage_editor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "base/safe_file.h"
#include "game/loss_hold.h"
#include "main/player_stage_workshop.h"
#include "stage/route_search.h"
#include "stage/stage_file.h"
#include "stage/stage_shelf.h"
#include "tests/support/game_harness.h"
#include "tests/support/memory_choices.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

using testing::GameHarness;
using testing::MemoryChoices;

bool Drew(const kit::HeadlessKit& kit, const std::string& text) {
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind == kit::DrawCall::Kind::Text && call.text.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The time a player takes to move the cursor: the route finder, at work
// since the editor opened, is done with the stage as it stands.
void AwaitRouteFinder(const StageEditor& editor) {
  while (!editor.routeCheck->Answer()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class StageEditorTest : public ::testing::Test {
 protected:
  StageEditorTest() : workshop(folder.path() + "/stages", choices) {
    for (const ShelfStage& entry : KnownStages().entries()) {
      choices.stages.push_back(entry.stage);
      choices.rows.push_back({entry.stage->header.nameJa,
                              entry.stage->header.nameEn,
                              entry.stage->columns,
                              false,
                              {},
                              false});
      choices.ghosts.push_back(nullptr);
      choices.practice.push_back(nullptr);
    }
    h.game.extras.choices = &memory;
    h.game.extras.stages = &choices;
    h.game.extras.workshop = &workshop;
    h.game.extras.settings.language = Language::English;
  }

  void Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      h.Pass({key});
      h.Pass();
    }
  }
  // Opens the editor's menu and chooses the entry `downs` below the first.
  void Choose(EditorEntry entry) {
    Press(Key::Enter);
    Press(Key::Down, static_cast<int>(entry));
    Press(Key::Enter);
  }
  void OpenNewStage() {
    h.Pass();
    h.kit.RequestStages();
    h.Pass();
    Press(Key::Up, 3);  // from the first stage up past Back and "Open a stage..."
    Press(Key::Enter);
    ASSERT_EQ(h.game.held.shown, HeldMenu::Editor);
  }

  testsupport::TempDir folder;
  StageChoices choices;
  PlayerStageWorkshop workshop;
  MemoryChoices memory;
  GameHarness h;
};

TEST_F(StageEditorTest, PaintsUndoesRedoesAndSavesIntoTheStageSelect) {
  OpenNewStage();
  const std::size_t before = choices.stages.size();
  EXPECT_TRUE(Drew(h.kit, "Nothing wrong"));
  StageEditor& editor = *h.game.held.editor;
  // The stages key takes the next tile: Grass, Hole, Spike.
  for (int i = 0; i < 3; ++i) {
    h.kit.RequestStages();
    h.Pass();
  }
  ASSERT_EQ(editor.edit.BrushKind(), Spike);
  Press(Key::Right);  // column 2, on the start row
  Press(Key::Space);
  EXPECT_EQ(editor.edit.stage().Cell(kStartRow, 1), Spike);
  EXPECT_TRUE(Drew(h.kit, "A spike on the start cell"));
  Press(Key::Right, 5);
  Press(Key::Space);
  Press(Key::Retry);  // and cleared again
  EXPECT_EQ(editor.edit.stage().Cell(kStartRow, 6), Empty);
  EXPECT_EQ(editor.edit.UndoSteps(), 3u);

  Choose(EditorEntry::Undo);  // the menu stays open: confirm undoes again
  Press(Key::Enter);
  EXPECT_EQ(editor.edit.stage().Cell(kStartRow, 6), Empty);
  Press(Key::Down);  // Redo
  Press(Key::Enter);
  EXPECT_EQ(editor.edit.stage().Cell(kStartRow, 6), Spike);
  Press(Key::Backspace);  // closes the menu
  ASSERT_FALSE(editor.menuOpen);

  Choose(EditorEntry::Save);
  EXPECT_TRUE(Drew(h.kit, "Saved as new-stage.stage"));
  const StageRead read = ReadStageFile(folder.path() + "/stages/new-stage.stage");
  ASSERT_TRUE(read.stage) << read.error;
  EXPECT_EQ(read.stage->cells, editor.edit.stage().cells);
  EXPECT_EQ(read.stage->rules, editor.edit.stage().rules);
  ASSERT_EQ(choices.stages.size(), before + 1);
  EXPECT_EQ(choices.rows.back().nameEn, "New stage");

  // Saved again, the stage keeps its file and its row.
  Press(Key::Space);
  Choose(EditorEntry::Save);
  EXPECT_EQ(choices.stages.size(), before + 1);
  EXPECT_EQ(*choices.stages.back(), editor.edit.stage());

  // Back asks on "Leave the editor"; choosing it goes to the stage select.
  Press(Key::Backspace);
  EXPECT_EQ(editor.menuCursor, static_cast<int>(EditorEntry::Leave));
  Press(Key::Enter);
  EXPECT_EQ(h.game.held.shown, HeldMenu::Stages);
}

TEST_F(StageEditorTest, ANameClashAsksBeforeWriting) {
  std::filesystem::create_directories(folder.path() + "/stages");
  const std::string theirs = folder.path() + "/stages/new-stage.stage";
  ASSERT_TRUE(base::WriteFileAtomically(theirs, "not mine").empty());
  OpenNewStage();
  Choose(EditorEntry::Save);
  ASSERT_TRUE(h.game.held.editor->clash);
  EXPECT_TRUE(Drew(h.kit, "new-stage.stage already exists"));
  Press(Key::Down);  // "Save under a new name"
  Press(Key::Enter);
  EXPECT_TRUE(Drew(h.kit, "Saved as new-stage-2.stage"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() + "/stages/new-stage-2.stage"));
}

// The names are written on the character grid with the game's keys alone
// and by typing, and saved with the stage; the file takes the English name.
TEST_F(StageEditorTest, NamesWrittenOnTheGridAreSavedWithTheStage) {
  OpenNewStage();
  StageEditor& editor = *h.game.held.editor;
  Choose(EditorEntry::Name);
  ASSERT_TRUE(editor.naming);
  EXPECT_TRUE(Drew(h.kit, "Stage name"));
  EXPECT_TRUE(h.kit.Typing()) << "the keyboard types while the names are written";
  Press(Key::Backspace, 9);  // "New stage" erased
  h.kit.Type("Sky ");
  h.Pass();
  Press(Key::Down, 2);       // past the Japanese name's line to the grid
  Press(Key::Enter);         // its first cell: A
  Press(Key::Up);            // the Japanese name's line
  Press(Key::Enter);         // written now
  Press(Key::Backspace, 7);  // "新しいステージ" erased
  h.kit.RequestStages();     // to the kana, twice
  h.Pass();
  h.kit.RequestStages();
  h.Pass();
  Press(Key::Down);  // the grid's first row, first cell: あ, then its neighbour い
  Press(Key::Right);
  Press(Key::Enter);
  Press(Key::Up);
  Press(Key::Enter);  // on the line of the name written: done
  ASSERT_FALSE(editor.naming);
  EXPECT_FALSE(h.kit.Typing());
  EXPECT_EQ(editor.edit.stage().header.nameEn, "Sky A");
  EXPECT_EQ(editor.edit.stage().header.nameJa, "い");
  EXPECT_TRUE(editor.edit.changed());
  Press(Key::Up, 2);  // the menu is back, on Name: Save is two above it
  Press(Key::Enter);
  EXPECT_TRUE(Drew(h.kit, "Saved as sky-a.stage"));
  const StageRead read = ReadStageFile(folder.path() + "/stages/sky-a.stage");
  ASSERT_TRUE(read.stage) << read.error;
  EXPECT_EQ(read.stage->header.nameJa, "い");
  EXPECT_EQ(choices.rows.back().nameEn, "Sky A");
}

// A link to nothing under the stage's file name is something there: the
// editor asks, and no file is made where the link points.
TEST_F(StageEditorTest, ALinkToNothingUnderTheNameIsAClashToo) {
  std::filesystem::create_directories(folder.path() + "/stages");
  const std::string elsewhere = folder.path() + "/elsewhere.stage";
  std::filesystem::create_symlink(elsewhere, folder.path() + "/stages/new-stage.stage");
  OpenNewStage();
  Choose(EditorEntry::Save);
  ASSERT_TRUE(h.game.held.editor->clash);
  Press(Key::Down);  // "Save under a new name"
  Press(Key::Enter);
  EXPECT_TRUE(Drew(h.kit, "Saved as new-stage-2.stage"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() + "/stages/new-stage.stage"));
}

TEST_F(StageEditorTest, AShippedStageIsSavedAsANewStage) {
  h.Pass();
  h.kit.RequestStages();
  h.Pass();
  Press(Key::Right);  // edits the highlighted first stage
  ASSERT_EQ(h.game.held.shown, HeldMenu::Editor);
  EXPECT_EQ(h.game.held.editor->file, "");
  EXPECT_EQ(h.game.held.editor->edit.stage(), ShippedStage());
}

// Test from here plays the stage from the cursor's column at once: the
// route runs unseen up to it, and losing comes back to the editor as it was.
TEST_F(StageEditorTest, TestsFromTheCursorAndComesBackOnLoss) {
  OpenNewStage();
  StageEditor& editor = *h.game.held.editor;
  Press(Key::Right, 20);
  editor.edit.ChooseBrush(3);  // spike
  Press(Key::Down);            // row 13 is ground: paint a hole in the grass row
  Press(Key::Up);
  const int column = editor.edit.cursorColumn();
  ASSERT_EQ(column, 20);
  AwaitRouteFinder(editor);
  Choose(EditorEntry::TestHere);
  while (h.game.practice.catchingUp()) h.Pass();
  EXPECT_EQ(h.game.scene, Scene::Playing);
  EXPECT_FALSE(h.game.paused);
  EXPECT_GE(h.game.round.worldX, static_cast<float>(column * kCellSize));
  EXPECT_LT(h.game.round.worldX, static_cast<float>((column + 2) * kCellSize));
  h.Pass();
  EXPECT_TRUE(Drew(h.kit, "Testing from column 21"));
  // Walking left into nothing: the round waits for a hole; the pause key
  // ends the test instead.
  h.kit.RequestPause();
  h.Pass();
  ASSERT_EQ(h.game.held.shown, HeldMenu::Editor);
  EXPECT_EQ(h.game.held.editor->edit.cursorColumn(), column);
  EXPECT_EQ(h.game.held.editor.get(), &editor);
  EXPECT_TRUE(Drew(h.kit, "Testing from column 21"));
}

TEST_F(StageEditorTest, ARoundLostInATestComesBackToTheEditor) {
  OpenNewStage();
  StageEditor& editor = *h.game.held.editor;
  editor.edit.PlaceCursor(kGrassRow, 4);
  editor.edit.ChooseBrush(2);  // a hole just ahead of the start
  Press(Key::Space);
  editor.edit.PlaceCursor(kGrassRow, 5);
  Press(Key::Space);
  editor.edit.PlaceCursor(kStartRow, 0);
  Choose(EditorEntry::TestHere);
  while (h.game.practice.catchingUp()) h.Pass();
  ASSERT_EQ(h.game.scene, Scene::Playing);
  for (int i = 0; i < 600 && h.game.held.shown != HeldMenu::Editor; ++i) h.Pass({Key::Right});
  EXPECT_EQ(h.game.held.shown, HeldMenu::Editor);
  EXPECT_EQ(editor.edit.cursorColumn(), 0);
  EXPECT_EQ(editor.edit.stage().Cell(kGrassRow, 5), Hole);
}

// However little the route finder knows yet, test from here starts in the
// pass that asks for it, from a state a real run reaches, and no search
// ever runs on the pass's own thread: not on a stage far too long for the
// finder to be done, not right after an edit, not without a finder at all.
TEST_F(StageEditorTest, TestFromHereNeverSearchesInThePass) {
  OpenNewStage();
  StageEditor& editor = *h.game.held.editor;
  const std::uint64_t searched = RouteSearchPassesOnThisThread();
  ASSERT_TRUE(editor.edit.SetColumns(kMaxStageColumns));
  for (int column = 30; column < kMaxStageColumns - 10; column += 40) {
    editor.edit.Paint(kGrassRow, column, Hole);
  }
  const int last = kMaxStageColumns - 1;
  editor.edit.PlaceCursor(kGrassRow, last);
  const auto testFromHere = [&] {
    Choose(EditorEntry::TestHere);
    ASSERT_TRUE(h.game.practice.catchingUp());
    while (h.game.practice.catchingUp()) h.Pass();
    h.Pass();
    EXPECT_EQ(h.game.scene, Scene::Playing);
    EXPECT_TRUE(h.game.round.jumpPhase == JumpPhase::OnGround ||
                h.game.round.jumpPhase == JumpPhase::OnPlatform);
    EXPECT_TRUE(Drew(h.kit, "Testing from column ") ||
                Drew(h.kit, "No run to column 2000 found yet: from column "))
        << editor.note;
    EXPECT_EQ(RouteSearchPassesOnThisThread(), searched);
    h.kit.RequestPause();
    h.Pass();
    ASSERT_EQ(h.game.held.shown, HeldMenu::Editor);
    EXPECT_EQ(editor.edit.cursorColumn(), last);
  };
  testFromHere();
  editor.edit.PlaceCursor(kStartRow, 12);
  Press(Key::Space);  // an edit the finder has not taken up yet
  editor.edit.PlaceCursor(kGrassRow, last);
  testFromHere();
  editor.routeCheck.reset();
  Choose(EditorEntry::TestHere);
  while (h.game.practice.catchingUp()) h.Pass();
  h.Pass();
  EXPECT_TRUE(Drew(h.kit, "No run to column 2000 found yet: from column 2")) << editor.note;
  EXPECT_EQ(RouteSearchPassesOnThisThread(), searched);
}

// A test round is a round like any other: the game speed the player chose
// holds in it, and a loss is held on screen before the editor comes back.
TEST_F(StageEditorTest, AssistSpeedAndHoldOnLossWorkWhileTesting) {
  h.game.extras.settings.speed = 60;
  h.game.extras.settings.holdOnLoss = true;
  OpenNewStage();
  StageEditor& editor = *h.game.held.editor;
  editor.edit.PlaceCursor(kGrassRow, 8);
  editor.edit.ChooseBrush(2);  // a hole ahead of column 6
  Press(Key::Space);
  editor.edit.PlaceCursor(kGrassRow, 9);
  Press(Key::Space);
  editor.edit.PlaceCursor(kStartRow, 6);
  AwaitRouteFinder(editor);
  Choose(EditorEntry::TestHere);
  while (h.game.practice.catchingUp()) h.Pass();
  ASSERT_EQ(h.game.scene, Scene::Playing);
  // The route's one landing before the hole is in it, sinking: the test
  // starts at or before the cursor's column, never past it or in the hole.
  EXPECT_LT(h.game.round.worldX, 7.0f * kCellSize);
  EXPECT_EQ(h.game.round.trackY, kGroundY);
  int held = 0;
  for (int i = 0; i < 600 && h.game.held.shown != HeldMenu::Editor; ++i) {
    h.Pass({Key::Right});
    if (h.game.scene == Scene::Playing) {
      EXPECT_EQ(h.game.roundSpeed, 60);
    }
    if (h.game.lossHold.framesLeft > 0) ++held;
  }
  EXPECT_EQ(held, kLossHoldFrames - 1);
  ASSERT_EQ(h.game.held.shown, HeldMenu::Editor);
  EXPECT_EQ(editor.edit.cursorColumn(), 6);
  EXPECT_EQ(editor.edit.cursorRow(), kStartRow);
}

// The route finder runs beside the passes and says what it found.
TEST_F(StageEditorTest, FindsARouteInTheBackground) {
  OpenNewStage();
  StageEditor& editor = *h.game.held.editor;
  Choose(EditorEntry::FindRoute);
  EXPECT_TRUE(Drew(h.kit, "Looking for a route..."));
  while (editor.routeAsked) h.Pass();
  h.Pass();
  EXPECT_TRUE(Drew(h.kit, "Winnable: a route of ")) << editor.note;
  // A wall of spikes no jump clears.
  for (int row = 0; row < kGrassRow; ++row) editor.edit.Paint(row, 10, Spike);
  Choose(EditorEntry::FindRoute);
  while (editor.routeAsked) h.Pass();
  h.Pass();
  EXPECT_TRUE(Drew(h.kit, "No route found (farthest column ")) << editor.note;
}

TEST(StageFileStem, MakesAFileNameOfAnyName) {
  EXPECT_EQ(StageFileStem("My Stage 2"), "my-stage-2");
  EXPECT_EQ(StageFileStem("  --Spike!! Castle "), "spike-castle");
  EXPECT_EQ(StageFileStem("ステージ"), "stage");
  EXPECT_EQ(StageFileStem("../../etc/passwd"), "etc-passwd");
}

}  // namespace
}  // namespace sr
