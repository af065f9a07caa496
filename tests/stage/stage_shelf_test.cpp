// The stage shelf: stages found by hash, a folder of stage files read with a
// bad file named in one line and the rest loaded.
#include "stage/stage_shelf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "stage/shipped_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

std::string Road(const std::string& name, char ground) {
  std::string text =
      "scroll-runner-stage 1\nname-ja " + name + "\nname-en " + name + "\nauthor Test\ngrid 20\n";
  for (int row = 0; row < kStageRows; ++row) {
    text += std::string(20, row < 12 ? '.' : ground) + "\n";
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
