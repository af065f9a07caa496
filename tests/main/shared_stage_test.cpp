// Sharing a stage with the proof that its author won it: the winning record
// kept beside the stage, one exported file holding both, and that file
// installed in another player's stages folder only when its record wins on
// that very stage. Every tampered file is refused with one line and leaves
// the folder as it was.
#include "record/shared_stage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "main/player_stage_workshop.h"
#include "main/shared_stage_folders.h"
#include "record/author_proof.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "stage/stage_shelf.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

Stage StageFile(const std::string& name) {
  StageRead read = ReadStageFile(std::string(STAGES_DIR) + "/" + name + ".stage");
  EXPECT_TRUE(read.stage) << read.error;
  return read.stage ? *read.stage : Stage{};
}

std::string WinningRecord(const std::string& name) {
  return ReadText(std::string(STAGES_DIR) + "/records/" + name + ".keys");
}

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(folder, code)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class SharedStageTest : public ::testing::Test {
 protected:
  SharedStageTest() {
    fs::create_directories(stages);
    fs::create_directories(documents);
    fs::create_directories(downloads);
  }

  PlayerStageWorkshop Workshop() {
    return PlayerStageWorkshop(stages, choices,
                               {documents + "/", {downloads + "/", documents + "/"}});
  }

  testsupport::TempDir folder;
  std::string stages = folder / "data/stages";
  std::string documents = folder / "Documents";
  std::string downloads = folder / "Downloads";
  StageChoices choices;
};

// The author's win is kept with the stage once it is saved, the export holds
// both, and the same file opened again finds the stage there already.
TEST_F(SharedStageTest, AWinIsKeptExportedAndOpenedBack) {
  const Stage stage = StageFile("01-first-steps");
  PlayerStageWorkshop workshop = Workshop();
  EXPECT_FALSE(workshop.AuthorCleared(stage));
  EXPECT_EQ(workshop.Export(stage).error,
            "not cleared by its author: win it from the first column first");
  ASSERT_TRUE(workshop.TakeWin(stage, WinningRecord("01-first-steps")));
  EXPECT_TRUE(workshop.AuthorCleared(stage));
  EXPECT_TRUE(FilesIn(stages).empty()) << "a stage never saved keeps its proof in memory only";

  const SavedStage saved = workshop.Save(stage, "", SaveAs::Named);
  ASSERT_EQ(saved.error, "");
  const std::string proof = stages + "/" + AuthorProofName(stage);
  EXPECT_EQ(ReadText(proof), WinningRecord("01-first-steps"));
  ASSERT_FALSE(choices.rows.empty());
  EXPECT_TRUE(choices.rows.back().authorCleared);

  // A second run of the game reads the proof from the folder.
  StageChoices again;
  PlayerStageWorkshop later(stages, again, {documents + "/", {downloads + "/"}});
  EXPECT_TRUE(later.AuthorCleared(stage));
  const SavedStage exported = later.Export(stage);
  ASSERT_EQ(exported.error, "");
  EXPECT_EQ(exported.file, documents + "/first-steps.srstage");
  const std::string text = ReadText(exported.file);
  EXPECT_EQ(text, StageText(stage) + "--- record ---\n" + WinningRecord("01-first-steps"));
  const SharedStage read = ReadSharedStageFile(exported.file);
  ASSERT_TRUE(read.stage) << read.error;
  EXPECT_EQ(StageHashText(*read.stage), StageHashText(stage));
  // Exported again: the same file, not a second one.
  EXPECT_EQ(later.Export(stage).file, exported.file);
  EXPECT_EQ(FilesIn(documents), std::set<std::string>{"first-steps.srstage"});

  // The stage is on this run's shelf: opening the file installs nothing.
  const auto before = FilesIn(stages);
  const SavedStage opened = later.Import(exported.file);
  EXPECT_EQ(opened.error, "");
  EXPECT_TRUE(opened.already);
  EXPECT_EQ(FilesIn(stages), before);
}

// A stage new to this run is installed from the downloads folder under a
// free name, with its proof, beside a hand-made stage of the same name that
// stays as it was.
TEST_F(SharedStageTest, OpeningInstallsAsANewStageBesideAHandMadeOne) {
  const Stage stage = StageFile("02-hole-meadow");
  const std::string shared = downloads + "/meadow.srstage";
  Write(shared, SharedStageText(stage, WinningRecord("02-hole-meadow")));
  const std::string mine = "scroll-runner-stage 1\n# my own, not the game's\n" +
                           StageText(StageFile("03-spike-avenue")).substr(22);
  Write(stages + "/hole-meadow.stage", mine);
  PlayerStageWorkshop workshop = Workshop();
  EXPECT_EQ(workshop.SharedStageFiles(), std::vector<std::string>{shared});

  const SavedStage installed = workshop.Import(shared);
  ASSERT_EQ(installed.error, "");
  EXPECT_FALSE(installed.already);
  EXPECT_EQ(installed.name, "hole-meadow-2.stage");
  EXPECT_EQ(ReadText(stages + "/hole-meadow.stage"), mine);
  const StageRead back = ReadStageFile(stages + "/hole-meadow-2.stage");
  ASSERT_TRUE(back.stage) << back.error;
  EXPECT_EQ(StageHashText(*back.stage), StageHashText(stage));
  EXPECT_TRUE(ReadAuthorProof(stages + "/", stage));
  ASSERT_EQ(choices.stages.size(), 1u);
  EXPECT_EQ(choices.stages[0], installed.stage);
  EXPECT_TRUE(choices.rows[0].authorCleared);
}

// Each tampered or foreign file: one line, and nothing in the stages folder.
TEST_F(SharedStageTest, TamperedFilesAreRefusedWithOneLine) {
  const Stage meadow = StageFile("02-hole-meadow");
  const std::string record = WinningRecord("02-hole-meadow");
  const std::string good = SharedStageText(meadow, record);
  std::string changed = good;
  // One grass cell of the top ground row becomes a hole: same name, another grid.
  const std::size_t grid = changed.find("\n2222");
  ASSERT_NE(grid, std::string::npos);
  changed[grid + 1] = '5';
  std::string utf16 = "\xff\xfe";
  for (const char c : good.substr(0, 400)) {
    utf16 += c;
    utf16 += '\0';
  }
  std::string binary = "scroll-runner-stage 1\n";
  for (int i = 0; i < 600; ++i) binary += static_cast<char>(i * 7);
  std::string badCheck = good;
  const std::size_t check = badCheck.find("# check ");
  ASSERT_NE(check, std::string::npos);
  badCheck[badCheck.find('\n', check) - 1] ^= 1;
  std::string longLine = good;
  longLine.insert(longLine.find('\n'), "\n# " + std::string(5000, 'x'));
  struct Case {
    const char* name;
    std::string bytes;
    std::string said;  // what the line says after the file's name
  };
  const Case cases[] = {
      {"changed", changed, "the stage was changed after its win"},
      {"another", SharedStageText(meadow, WinningRecord("01-first-steps")),
       "the record is of another stage (First Steps)"},
      {"huge", good + std::string(kMaxSharedStageBytes, '#'), "too big: "},
      {"binary", binary, "a binary file, not a shared stage"},
      {"utf16", utf16, "UTF-16 text; a shared stage is UTF-8"},
      {"no-record", StageText(meadow), "no winning record"},
      {"no-stage", "# scroll-runner record 1\n" + record, "not a stage file"},
      {"bad-check", badCheck, "the record does not verify: check at pass"},
      {"long-line", longLine, "line 2 is longer than 4096 bytes"},
  };
  PlayerStageWorkshop workshop = Workshop();
  for (const Case& c : cases) {
    const std::string path = downloads + "/" + c.name + ".srstage";
    Write(path, c.bytes);
    const SavedStage opened = workshop.Import(path);
    EXPECT_TRUE(opened.error.starts_with(path + ": " + c.said)) << c.name << ": " << opened.error;
    EXPECT_EQ(opened.error.find('\n'), std::string::npos) << c.name;
  }
  // A link to a good file and a FIFO are not read at all.
  Write(folder / "good.srstage", good);
  fs::create_symlink(folder / "good.srstage", downloads + "/link.srstage");
  ASSERT_EQ(mkfifo((downloads + "/fifo.srstage").c_str(), 0600), 0);
  for (const std::string name : {"link", "fifo"}) {
    const std::string path = downloads + "/" + name + ".srstage";
    const SavedStage opened = workshop.Import(path);
    EXPECT_TRUE(opened.error.starts_with(path + ": ")) << opened.error;
    EXPECT_NE(opened.error.find(", not a shared stage"), std::string::npos) << opened.error;
  }
  EXPECT_TRUE(FilesIn(stages).empty());
  EXPECT_TRUE(choices.stages.empty());
  // The good file itself is installed.
  EXPECT_EQ(workshop.Import(folder / "good.srstage").error, "");
}

// Only a win from the start on a stage of the player's proves anything.
TEST_F(SharedStageTest, OnlyAWinFromTheStartOnAPlayersStageCounts) {
  PlayerStageWorkshop workshop = Workshop();
  EXPECT_FALSE(workshop.TakeWin(ShippedStage(), ReadText(std::string(EXAMPLES_DIR) + "/win.keys")));
  const Stage stage = StageFile("04-two-ledges");
  EXPECT_FALSE(workshop.TakeWin(stage, WinningRecord("05-low-ceiling")));
  std::string practice = WinningRecord("04-two-ledges");
  practice.insert(practice.find("\n# stage") + 1, "# practice from 301 of 0123456789abcdef\n");
  EXPECT_FALSE(workshop.TakeWin(stage, practice));
  EXPECT_FALSE(workshop.AuthorCleared(stage));
  EXPECT_TRUE(workshop.TakeWin(stage, WinningRecord("04-two-ledges")));
  Stage edited = stage;
  edited.cells[0] = Spike;
  EXPECT_FALSE(workshop.AuthorCleared(edited));
}

// The page's test drops this file: it must go on proving its win.
TEST(SharedStageFile, ThePagesTestRoadProvesItsWin) {
  const SharedStage road =
      ReadSharedStageFile(std::string(STAGES_DIR) + "/../tests/web/test-road.srstage");
  ASSERT_TRUE(road.stage) << road.error;
  EXPECT_EQ(StageHashText(*road.stage), "897f9e1034ff4c21");
}

TEST(SharedStageFolders, ReadsTheDesktopsUserDirs) {
  const std::string text =
      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
  EXPECT_EQ(UserDirFromText(text, "XDG_DOWNLOAD_DIR", "/home/ann"), "/home/ann/Téléchargements");
  EXPECT_EQ(UserDirFromText(text, "XDG_DOCUMENTS_DIR", "/home/ann"), "/srv/docs");
  EXPECT_EQ(UserDirFromText(text, "XDG_MUSIC_DIR", "/home/ann"), "");
  EXPECT_EQ(UserDirFromText("XDG_DOWNLOAD_DIR=\"relative\"\n", "XDG_DOWNLOAD_DIR", "/h"), "");
}

}  // namespace
}  // namespace sr
