// The stage shelf: stages found by hash, a folder of stage files read with a
// bad file named in one line and the rest loaded.
#include "stage/stage_shelf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/shipped_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

std::string Road(const std::string& name, char ground, int columns = 20) {
  std::string text = "scroll-runner-stage 1\nname-ja " + name + "\nname-en " + name +
                     "\nauthor Test\ngrid " + std::to_string(columns) + "\n";
  for (int row = 0; row < kStageRows; ++row) {
    text += std::string(static_cast<std::size_t>(columns), row < 12 ? '.' : ground) + "\n";
  }
  return text + "goal 560\nscroll-end 0\n";
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(StageShelf, HoldsTheBuiltInStageFirstAndEachStageOnce) {
  StageShelf shelf;
  ASSERT_EQ(shelf.entries().size(), 1u);
  EXPECT_EQ(shelf.entries()[0].stage, &ShippedStage());
  EXPECT_TRUE(shelf.entries()[0].shipped);
  EXPECT_EQ(shelf.Find(StageHashText(ShippedStage())), &ShippedStage());
  // The shipped stage's own file is the built-in stage again.
  StageRead copy = ParseStageText(StageText(ShippedStage()), "copy.stage");
  ASSERT_TRUE(copy.stage);
  EXPECT_EQ(&shelf.Add(std::move(*copy.stage), true, "copy.stage"), &ShippedStage());
  EXPECT_EQ(shelf.entries().size(), 1u);
  EXPECT_EQ(shelf.Find("0000000000000000"), nullptr);
  EXPECT_TRUE(IsBuiltInStage(ShippedStage()));
}

TEST(StageShelf, AFolderLoadsInNameOrderAndABadFileIsOneLine) {
  testsupport::TempDir dir;
  Write(dir / "b-grass.stage", Road("Grass", '2'));
  Write(dir / "a-ground.stage", Road("Ground", '1'));
  std::string same = Road("Ground again", '1');
  same.insert(same.find('\n') + 1, "# the same stage as a-ground, by another name\n");
  Write(dir / "c-same.stage", same);
  Write(dir / "d-bad.stage", "scroll-runner-stage 1\nname-ja x\nname-en x\nauthor x\ngrid 5\n");
  Write(dir / "notes.txt", "not a stage");
  StageShelf shelf;
  std::vector<std::string> logged;
  const std::size_t added = AddStageFolder(
      shelf, dir.path(), false, [&](const std::string& line) { logged.push_back(line); });
  EXPECT_EQ(added, 2u);
  ASSERT_EQ(shelf.entries().size(), 3u);
  EXPECT_EQ(shelf.entries()[1].stage->header.nameEn, "Ground");
  EXPECT_EQ(shelf.entries()[2].stage->header.nameEn, "Grass");
  EXPECT_FALSE(shelf.entries()[1].shipped);
  EXPECT_EQ(shelf.entries()[1].file, dir / "a-ground.stage");
  ASSERT_EQ(logged.size(), 1u) << logged[0];
  EXPECT_TRUE(logged[0].starts_with(dir / "d-bad.stage:5:")) << logged[0];
  EXPECT_FALSE(IsBuiltInStage(*shelf.entries()[1].stage));

  EXPECT_EQ(AddStageFolder(shelf, dir / "missing", false,
                           [&](const std::string& line) { logged.push_back(line); }),
            0u);
  EXPECT_EQ(logged.size(), 1u);  // a missing folder says nothing
}

// The game's reading at start, on a player's folder of files that are no
// stages, as many as the lines a start names one by one: each is one line
// naming the file, and the game's own stages and the player's good ones still
// load. A pipe is not waited on.
TEST(StageShelf, HostileFilesInThePlayersFolderAreOneLineEach) {
  testsupport::TempDir shipped;
  testsupport::TempDir mine;
  testsupport::TempDir elsewhere;
  Write(shipped / "01-grass.stage", Road("Shipped grass", '2'));
  Write(mine / "good-a.stage", Road("Mine A", '1'));
  Write(mine / "zz-good.stage", Road("Mine Z", '2', 40));
  std::string utf16 = "\xFF\xFE";
  for (char c : Road("U", '1').substr(0, 40)) utf16 += std::string{c, '\0'};
  std::string wideRow = "scroll-runner-stage 1\nname-ja a\nname-en a\nauthor a\ngrid 10000000\n";
  wideRow += std::string(10'000'000, '2') + "\n";
  std::string noGoal = Road("No goal", '1');
  noGoal.erase(noGoal.find("goal 560\n"), 9);
  Write(elsewhere / "target.stage", Road("Behind a link", '1', 30));
  const struct {
    const char* file;
    std::string text;  // written as the file's bytes; "" with a special kind below
    std::string says;  // what the line says after "FILE"
  } cases[] = {
      {"empty.stage", "", ":1:1: the file is empty"},
      {"binary.stage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       ":1:1: the text is not UTF-8 here"},
      {"utf16.stage", utf16, ":1:1: UTF-16 text: a stage file is UTF-8"},
      {"wide-row.stage", wideRow,
       ":1:1: the file is 10000066 bytes; a stage file holds at most 1048576"},
      {"zone-outside.stage", Road("Zone", '1') + "zone 224 288 0 512\n",
       ":23:6: the zone lies outside the grid (x -32..640, y 0..480)"},
      {"no-goal.stage", noGoal, ":21:1: no goal line: a stage file says where its goal is"},
      {"too-long.stage", Road("Long", '1', kMaxStageColumns + 1),
       ":5:6: 2001 columns: a stage has 20 to 2000"},
      {"link.stage", "", ": a symbolic link, not a stage file"},
      {"dangling.stage", "", ": a symbolic link, not a stage file"},
      {"fifo.stage", "", ": a named pipe, not a stage file"},
  };
  for (const auto& c : cases) {
    const std::string path = mine / c.file;
    const std::string name = c.file;
    if (name == "link.stage") {
      std::filesystem::create_symlink(elsewhere / "target.stage", path);
    } else if (name == "dangling.stage") {
      std::filesystem::create_symlink(elsewhere / "gone.stage", path);
    } else if (name == "fifo.stage") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      Write(path, c.text);
    }
  }
  StageShelf shelf;
  std::vector<std::string> logged;
  ShelveStageFolders(shelf, {shipped.path(), shipped / "missing"}, mine.path() + "/",
                     [&](const std::string& line) { logged.push_back(line); });

  std::vector<std::string> names;
  for (const ShelfStage& entry : shelf.entries()) names.push_back(entry.stage->header.nameEn);
  EXPECT_EQ(names, (std::vector<std::string>{ShippedStage().header.nameEn, "Shipped grass",
                                             "Mine A", "Mine Z"}));
  EXPECT_TRUE(shelf.entries()[1].shipped);
  EXPECT_FALSE(shelf.entries()[3].shipped);
  ASSERT_EQ(logged.size(), std::size(cases));
  for (const auto& c : cases) {
    const std::string expected = mine / c.file + c.says;
    EXPECT_NE(std::find(logged.begin(), logged.end(), expected), logged.end())
        << c.file << ": " << expected;
  }
  for (const std::string& line : logged) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// A hostile folder: many files that are no stages are named ten at a time
// and then counted in one line, and no start reads more than the folder's
// bound of bytes however many large files it holds.
TEST(StageShelf, AFolderOfManyOrLargeBadFilesIsBoundedInLinesAndBytes) {
  const auto logInto = [](std::vector<std::string>& logged) {
    return [&logged](const std::string& line) { logged.push_back(line); };
  };
  {
    testsupport::TempDir dir;
    for (int i = 0; i < 15; ++i) Write(dir / ("bad-" + std::to_string(100 + i) + ".stage"), "x\n");
    Write(dir / "good.stage", Road("Ground", '1'));
    StageShelf shelf;
    std::vector<std::string> logged;
    EXPECT_EQ(AddStageFolder(shelf, dir.path(), false, logInto(logged)), 1u);
    ASSERT_EQ(logged.size(), kMaxFolderProblems + 1);
    EXPECT_EQ(logged.back(), dir.path() + ": 5 more files that are no stage files");
  }
  {
    testsupport::TempDir dir;
    // Just under a stage file's own bound, each: header, then comments.
    std::string large = "scroll-runner-stage 1\n";
    while (large.size() + 64 < kMaxStageFileBytes) large += "# " + std::string(60, 'c') + "\n";
    const std::size_t files = kMaxFolderBytes / large.size() + 4;
    for (std::size_t i = 0; i < files; ++i) {
      Write(dir / ("large-" + std::to_string(1000 + i) + ".stage"), large);
    }
    Write(dir / "zz-good.stage", Road("Ground", '1'));
    StageShelf shelf;
    std::vector<std::string> logged;
    EXPECT_EQ(AddStageFolder(shelf, dir.path(), false, logInto(logged)), 0u);
    ASSERT_FALSE(logged.empty());
    EXPECT_LE(logged.size(), kMaxFolderProblems + 2);
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        dir.path() + ": more than 16 MiB of stage files; the rest are left out"),
              logged.end())
        << ::testing::PrintToString(logged);
  }
}

}  // namespace
}  // namespace sr
