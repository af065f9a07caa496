// The proof that a stage's author won it, as the editor makes it: a test
// from the first column is an ordinary round whose record, at its GAME
// CLEAR, makes the stage "cleared by its author"; saving keeps that record
// beside the stage, any change lets it lapse, and only a proven stage is
// exported. A test of a stage never saved leaves no best run, and a test
// from part of the way in leaves no record at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "game/stage_editor.h"
#include "main/best_run_refresh.h"
#include "main/player_stage_workshop.h"
#include "record/author_proof.h"
#include "record/record_file.h"
#include "record/session_record.h"
#include "record/shared_stage.h"
#include "shared/texts.h"
#include "stage/stage_identity.h"
#include "stage/stage_shelf.h"
#include "tests/support/game_harness.h"
#include "tests/support/memory_choices.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(folder, code)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class EditorProofTest : public ::testing::Test {
 protected:
  EditorProofTest()
      : workshop(folder / "stages", choices, {folder / "Documents/", {}}),
        recorder({folder / "records/", ""}, [](const std::string&) {}),
        refresh(&recorder, recorder, folder / "records/", choices, [](const std::string&) {}) {
    fs::create_directories(folder / "records");
    fs::create_directories(folder / "Documents");
    refresh.OnClear([this](const Game& game, const std::string& record) {
      workshop.TakeWin(*game.stage, record);
    });
    for (const ShelfStage& entry : KnownStages().entries()) {
      choices.stages.push_back(entry.stage);
      choices.rows.push_back({});
      choices.ghosts.push_back(nullptr);
      choices.practice.push_back(nullptr);
    }
    game().extras.choices = &memory;
    game().extras.stages = &choices;
    game().extras.workshop = &workshop;
    game().extras.settings.language = Language::English;
  }

  Game& game() { return h.game; }
  StageEditor& editor() { return *h.game.held.editor; }

  void Pass(std::initializer_list<Key> held = {}) {
    h.kit.ReleaseAllKeys();
    for (const Key key : held) h.kit.SetKey(key, true);
    refresh.BeforePass(h.game);
    RunPass(h.kit, h.game);
    refresh.AfterPass(h.game);
  }
  void Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Pass({key});
      Pass();
    }
  }
  void Choose(EditorEntry entry) {
    Press(Key::Enter);
    Press(Key::Down, static_cast<int>(entry));
    Press(Key::Enter);
  }
  void OpenNewStage() {
    Pass();
    h.kit.RequestStages();
    Pass();
    Press(Key::Up, 3);  // up past Back and "Open a stage..." to "New stage"
    Press(Key::Enter);
    ASSERT_EQ(game().held.shown, HeldMenu::Editor);
  }
  // Holds Right through the test round until it is back in the editor.
  Scene RunTheTest() {
    Scene last = Scene::Playing;
    for (int i = 0; i < 4000 && game().held.shown != HeldMenu::Editor; ++i) {
      Pass({Key::Right});
      if (game().scene != Scene::Menu) last = game().scene;
    }
    Pass();
    return last;
  }
  // The records by their names once closed.
  std::set<std::string> Records() {
    std::set<std::string> names;
    for (std::string name : FilesIn(folder / "records")) {
      if (name.ends_with(kPartialEnding)) name.resize(name.size() - std::strlen(kPartialEnding));
      names.insert(name);
    }
    return names;
  }

  testsupport::TempDir folder;
  StageChoices choices;
  PlayerStageWorkshop workshop;
  testing::MemoryChoices memory;
  testing::GameHarness h;
  SessionRecorder recorder;
  BestRunRefresh refresh;
};

TEST_F(EditorProofTest, AWinFromTheFirstColumnProvesTheStageUntilItChanges) {
  OpenNewStage();
  EXPECT_FALSE(editor().authorCleared);
  Choose(EditorEntry::Export);
  EXPECT_EQ(editor().note, "Not exported: win a test from the first column first");

  editor().edit.PlaceCursor(kStartRow, 0);
  Choose(EditorEntry::TestHere);
  EXPECT_FALSE(game().practice.active()) << "a test from the start is an ordinary round";
  EXPECT_FALSE(game().offTheRecord);
  ASSERT_EQ(RunTheTest(), Scene::Cleared);
  EXPECT_EQ(editor().note, "GAME CLEAR  Cleared by its author");
  EXPECT_TRUE(editor().authorCleared);
  // Never saved: no best run for it, and nothing in the stages folder yet.
  for (const std::string& name : Records()) EXPECT_FALSE(name.starts_with("best")) << name;
  EXPECT_TRUE(FilesIn(folder / "stages").empty());

  Choose(EditorEntry::Save);
  const Stage& stage = editor().edit.stage();
  EXPECT_EQ(FilesIn(folder / "stages"),
            (std::set<std::string>{"new-stage.stage", AuthorProofName(stage)}));
  EXPECT_TRUE(ReadAuthorProof(folder / "stages/", stage));
  EXPECT_TRUE(choices.rows.back().authorCleared);

  Choose(EditorEntry::Export);
  const std::string exported = folder / "Documents/new-stage.srstage";
  EXPECT_EQ(editor().note, "Exported to " + exported);
  const SharedStage read = ReadSharedStageFile(exported);
  ASSERT_TRUE(read.stage) << read.error;
  EXPECT_EQ(StageHashText(*read.stage), StageHashText(stage));

  // A change lets the proof lapse; undoing it brings the proof back.
  editor().edit.PlaceCursor(0, 30);
  Press(Key::Space);
  Pass();
  EXPECT_FALSE(editor().authorCleared);
  Choose(EditorEntry::Export);
  EXPECT_EQ(editor().note, "Not exported: win a test from the first column first");
  editor().edit.Undo();
  Pass();
  EXPECT_TRUE(editor().authorCleared);
}

TEST_F(EditorProofTest, ATestFromPartOfTheWayInIsKeptInNoRecord) {
  OpenNewStage();
  const std::set<std::string> before = Records();
  editor().edit.PlaceCursor(kStartRow, 20);
  // The time a player takes to move the cursor there: the route finder is
  // done, and the test starts at column 21 itself.
  while (!editor().routeCheck->Answer()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Choose(EditorEntry::TestHere);
  EXPECT_TRUE(game().offTheRecord);
  ASSERT_EQ(RunTheTest(), Scene::Cleared);
  EXPECT_FALSE(editor().authorCleared) << "a win from column 21 is no win from the start";
  EXPECT_EQ(Records(), before);
}

}  // namespace
}  // namespace sr
