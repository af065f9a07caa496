/*
 * Exercises the stage text format in memory and on disk: parsing into a Stage, writing it back,
 * comparing its rule tables with its tiles, and hashing it. The parsing tests share one small
 * stage: SmallStageText joins a fixed header and grid to a tables string, and Parsed turns the
 * text into a Stage. Tests for faulty input edit that text and compare complete messages, so
 * wording, line and column numbers and the order of warnings are all pinned. The last test writes
 * real files and special files to a temporary folder and reads them through ReadStageFile.
 */
#include "stage/stage_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/shipped_stage.h"
#include "stage/stage_identity.h"
#include "stage/stage_rules_from_tiles.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

// A small stage drawn for the derivation: a platform over columns 5-9, a
// hole of columns 12-14, a spike block of columns 16-17 in rows 10-11 and
// one spike in row 0, the goal in columns 26-27. 30 columns.
constexpr const char* kSmallGrid[kStageRows] = {
    "........6.....................",  // 0
    "..............................",  // 1
    "..............................",  // 2
    "..............................",  // 3
    "..............................",  // 4
    "..............................",  // 5
    "..............................",  // 6
    ".....33333....................",  // 7
    "..............................",  // 8
    "..............................",  // 9
    "................66........77..",  // 10
    "................66........77..",  // 11
    "222222222222555222222222222222",  // 12
    "111111111111555111111111111111",  // 13
    "111111111111555111111111111111",  // 14
};

std::string SmallStageText(const std::string& tables) {
  std::string text =
      "scroll-runner-stage 1\nname-ja ちいさな\nname-en Small\nauthor Test\n# a comment\ngrid 30\n";
  for (const char* row : kSmallGrid) text += std::string(row) + "\n";
  return text + tables;
}

// A cell is 32 units wide. The platform's columns 5-9 cover x 160 to 320, and its spans open one
// cell earlier, at 128. The clear, gap-drop and walk-off spans take the rest, with closed ends, so
// 128 and 320 themselves belong to them. The hole covers 384 to 480 and its span ends one cell
// early, at 448. The spike in column 8 starts at 256, so its zone starts at 224; the goal in
// column 26 starts at 832, giving 800.
const std::string kSmallTables =
    "clear (-inf, 128]\nclear [320, inf)\n"
    "land (128, 320) from-above\nhead-room (128, 320)\nre-land (128, 320)\n"
    "gap-drop (-inf, 128]\ngap-drop [320, inf)\nwalk-off (-inf, 128]\nwalk-off [320, inf)\n"
    "hole (384, 448)\n"
    "zone 224 288 0 32\nzone 480 576 288 384   # the block on the ground\n"
    "goal 800\nscroll-end 320\n";

// EXPECT rather than ASSERT, because ASSERT needs a function returning void. On a failed parse the
// test is marked failed and goes on with a default Stage, so the empty optional is not
// dereferenced.
Stage Parsed(const std::string& text) {
  StageRead read = ParseStageText(text, "small.stage");
  EXPECT_TRUE(read.stage) << read.error;
  return read.stage ? *read.stage : Stage{};
}

TEST(StageFile, ReadsTheHeaderGridAndTables) {
  const Stage stage = Parsed(SmallStageText(kSmallTables));
  EXPECT_EQ(stage.header.nameJa, "ちいさな");
  EXPECT_EQ(stage.header.nameEn, "Small");
  EXPECT_EQ(stage.columns, 30);
  // Cell takes the row first, then the column, both from 0: this is the platform's leftmost cell.
  EXPECT_EQ(stage.Cell(7, 5), Platform);
  EXPECT_EQ(stage.Cell(12, 12), Hole);
  EXPECT_EQ(stage.Cell(10, 26), Goal);
  EXPECT_EQ(stage.Cell(0, 0), Empty);
  // ASSERT stops the test here on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(stage.rules.clear.size(), 2u);
  EXPECT_EQ(stage.rules.clear[0], AtMost(128));
  EXPECT_EQ(stage.rules.clear[1], AtLeast(320));
  EXPECT_EQ(stage.rules.holes, std::vector<Span>{Open(384, 448)});
  ASSERT_EQ(stage.rules.zones.size(), 2u);
  // This zone's line ends in a # comment, so the check also shows that trailing words are dropped.
  EXPECT_EQ(stage.rules.zones[1], (HazardZone{480, 576, 288, 384}));
  EXPECT_EQ(stage.rules.goalX, 800.0f);
  EXPECT_EQ(stage.rules.scrollEnd, 320.0f);
}

// The rule of stage/stage_rules_from_tiles.h gives the small stage exactly
// the tables written above, which therefore draw no warning.
TEST(StageFile, TheTilesGiveTheTablesOfANewStage) {
  const Stage stage = Parsed(SmallStageText(kSmallTables));
  const StageRules derived = RulesFromTiles(stage);
  EXPECT_EQ(derived.clear, stage.rules.clear);
  EXPECT_EQ(derived.landings, stage.rules.landings);
  EXPECT_EQ(derived.headRoom, stage.rules.headRoom);
  EXPECT_EQ(derived.reLanding, stage.rules.reLanding);
  EXPECT_EQ(derived.gapDrop, stage.rules.gapDrop);
  EXPECT_EQ(derived.walkOff, stage.rules.walkOff);
  EXPECT_EQ(derived.holes, stage.rules.holes);
  EXPECT_EQ(derived.zones, stage.rules.zones);
  EXPECT_EQ(derived.goalX, stage.rules.goalX);
  EXPECT_EQ(derived.scrollEnd, 320.0f);
  EXPECT_TRUE(TablesAgainstTiles(stage).empty());
}

TEST(StageFile, TheCheckNamesWhereTablesAndTilesDisagree) {
  std::string tables = kSmallTables;
  // Each replacement names its first match, and replace throws if find returns npos, so a pattern
  // that no longer occurs in the tables cannot pass unnoticed.
  tables.replace(tables.find("zone 224"), 8, "zone 240");  // starts inside the column
  // Opening the end at 128 takes a single position out of the span, which is why the warning names
  // x 128 alone and not a range.
  tables.replace(tables.find("walk-off (-inf, 128]"), 20, "walk-off (-inf, 128)");
  tables.replace(tables.find("from-above"), 10, "any-height");
  tables += "zone 0 32 0 32\n";
  const std::vector<std::string> warnings = TablesAgainstTiles(Parsed(SmallStageText(tables)));
  // Compared as a whole vector, so order counts as well as wording. Landings and zones are
  // numbered from 1 in the messages: the zone appended last is zone 3.
  const std::vector<std::string> expected = {
      "walk-off spans differ from the tiles' at x 128",
      "landing 1 lands at any height; over tiles a landing is from above",
      "spikes in column 8, row 0, have no zone of their own",
      "zone 3 lies over no spikes",
  };
  EXPECT_EQ(warnings, expected);
}

// The shipped stage keeps bounds of its own; the check names each of them.
TEST(StageFile, TheShippedStageDisagreesWithItsTilesWhereItMeansTo) {
  // Differences of one table share a line, separated by commas, and a difference at a single
  // position is given as one number, as with walk-off at 352. Any edit to the shipped stage's
  // tables or tiles that moves a difference has to be matched here.
  const std::vector<std::string> expected = {
      "clear spans differ from the tiles' at x 3008..3039",
      "re-land spans differ from the tiles' at x 3008..3039",
      "gap-drop spans differ from the tiles' at x 0..352, 3008..3039",
      "walk-off spans differ from the tiles' at x 352",
      "land spans differ from the tiles' at x 1729..1760",
      "landing 2 lands at any height; over tiles a landing is from above",
      "spikes in column 19, rows 0-4, have no zone of their own",
      "spikes in column 82, row 11, have no zone of their own",
      "spikes in column 83, rows 0-1, have no zone of their own",
      "spikes in column 90, rows 3-5, have no zone of their own",
  };
  EXPECT_EQ(TablesAgainstTiles(ShippedStage()), expected);
}

TEST(StageFile, CanonicalTextReadsBackAsTheSameStage) {
  for (const Stage& stage : {ShippedStage(), Parsed(SmallStageText(kSmallTables))}) {
    const std::string text = StageText(stage);
    const StageRead again = ParseStageText(text, "again.stage");
    ASSERT_TRUE(again.stage) << again.error;
    EXPECT_TRUE(*again.stage == stage);
    // Writing the reread stage must give identical text, so the canonical form is stable as well
    // as lossless.
    EXPECT_EQ(StageText(*again.stage), text);
  }
}

TEST(StageIdentity, NamesAndCommentsKeepTheHashAndACellChangesIt) {
  const Stage small = Parsed(SmallStageText(kSmallTables));
  // The added comment line follows the grid, and the first "Small" in the text is the English
  // name, so the rename leaves cells and tables alone.
  std::string renamedText = SmallStageText("# more words\n" + kSmallTables);
  renamedText.replace(renamedText.find("Small"), 5, "Tiny");
  const Stage renamed = Parsed(renamedText);
  EXPECT_EQ(StageHash(renamed), StageHash(small));
  Stage moved = small;
  // Cells are stored row by row, so row 0 fills indices 0 to 29 and index 30 opens row 1.
  moved.cells[static_cast<std::size_t>(moved.columns)] = Spike;  // row 1, column 0
  EXPECT_NE(StageHash(moved), StageHash(small));
  Stage stretched = small;
  stretched.rules.goalX = 801.0f;
  EXPECT_NE(StageHash(stretched), StageHash(small));
  EXPECT_EQ(StageHashText(small).size(), 16u);
}

// A file written by anyone: each fault is one line naming the file, the line
// and the column, and the game goes on.
TEST(StageFile, HostileFilesGiveOneClearLineEach) {
  const std::string good = SmallStageText(kSmallTables);
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The header is 65 bytes, the row 10,000,000 and its newline 1, hence the 10000066 in the
  // expected message. The size is reported at 1:1, ahead of any complaint about the column count.
  std::string longRow = "scroll-runner-stage 1\nname-ja a\nname-en a\nauthor a\ngrid 10000000\n";
  longRow += std::string(10'000'000, '2') + "\n";
  std::string utf16 = "\xFF\xFE";
  // The braces make a two-byte string of the character and a NUL; parentheses would select the
  // constructor taking a count and a character.
  for (char c : good.substr(0, 40)) utf16 += std::string{c, '\0'};
  // One column over the limit of 2000, while the rows stay below the 4096-byte line bound and the
  // file below its size bound, so the column count is the fault reported.
  std::string overLong = "scroll-runner-stage 1\nname-ja a\nname-en a\nauthor a\ngrid 2001\n";
  for (int row = 0; row < kStageRows; ++row) overLong += std::string(2001, '.') + "\n";
  const struct {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"empty", "", "x.stage:1:1: the file is empty"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "x.stage:1:1: the text is not UTF-8 here"},
      {"UTF-16", utf16, "x.stage:1:1: UTF-16 text: a stage file is UTF-8"},
      {"a 10^7-column row", longRow,
       "x.stage:1:1: the file is 10000066 bytes; a stage file holds at most 1048576"},
      {"longer than the bound", overLong, "x.stage:5:6: 2001 columns: a stage has 20 to 2000"},
      {"a line over the line bound", with("author Test", "author " + std::string(5000, 'a')),
       "x.stage:4:4097: the line is longer than 4096 bytes"},
      {"no goal", with("goal 800\n", ""),
       "x.stage:34:1: no goal line: a stage file says where its goal is"},
      {"a zone outside the grid", with("zone 224 288 0 32", "zone 224 288 0 512"),
       "x.stage:32:6: the zone lies outside the grid (x -32..960, y 0..480)"},
      {"a zone right of the grid", with("zone 224 288", "zone 224 990"),
       "x.stage:32:6: the zone lies outside the grid (x -32..960, y 0..480)"},
      {"a span outside the stage", with("hole (384, 448)", "hole (384, 4480)"),
       "x.stage:31:6: the span (384, 4480) reaches outside the stage (-32..960)"},
      {"a goal out of reach", with("goal 800", "goal 930"),
       "x.stage:34:6: goal 930 lies outside 40..927: the player starts at 40 and walks no "
       "further right than 928"},
      {"a strange cell", with("....33333", "....3x333"),
       "x.stage:14:7: \"x\" is no cell: a "
       "cell is one of . 1 2 3 4 5 6 7"},
      {"a short row", with("..............................\n", "....\n"),
       "x.stage:8:5: row 1 has 4 cells; the grid has 30"},
      {"a grid cut short", good.substr(0, good.find("222222")),
       "x.stage:18:1: the grid ends after 12 rows; it has 15"},
      {"not a stage file", "hello\n",
       "x.stage:1:1: not a stage file: its first line is \"scroll-runner-stage 1\""},
      {"a later version", with("stage 1", "stage 2"),
       "x.stage:1:21: format version 2 is newer than this game reads (1)"},
      {"an unknown line", with("goal 800", "gaol 800"),
       "x.stage:34:1: \"gaol\" is no stage file line"},
      {"a bad span", with("hole (384, 448)", "hole 384..448"),
       "x.stage:31:6: a span is written (a, b), [a, b], (a, b] or [a, b), an end -inf or inf"},
      {"a closed infinite end", with("clear (-inf, 128]", "clear [-inf, 128]"),
       "x.stage:22:7: an end at -inf is open: write (-inf"},
      {"a NUL byte", with("Small", std::string("Sm\0ll", 5)),
       "x.stage:3:11: a NUL byte: a stage file is UTF-8 text, not UTF-16 or binary"},
  };
  for (const auto& c : cases) {
    const StageRead read = ParseStageText(c.text, "x.stage");
    EXPECT_FALSE(read.stage) << c.name;
    EXPECT_EQ(read.error, c.error) << c.name;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.name;
  }
}

TEST(StageFile, OnlyOrdinaryFilesAreRead) {
  const testsupport::TempDir dir;
  const std::string real = dir / "real.stage";
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(real) << SmallStageText(kSmallTables);
  EXPECT_TRUE(ReadStageFile(real).stage) << ReadStageFile(real).error;
  // The link leads to a file that reads well, so the refusal can come only from its being a link.
  std::filesystem::create_symlink(real, dir / "link.stage");
  // Nothing ever opens the writing end, so a reader that opened the pipe in blocking mode would
  // hang the test here.
  ASSERT_EQ(mkfifo((dir / "fifo.stage").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.stage");
  // One byte over the bound, the smallest size that must be refused.
  std::ofstream(dir / "big.stage") << std::string(kMaxStageFileBytes + 1, '#');
  // Refusals by kind of file carry the path alone; the oversized file is an ordinary one and gets
  // a 1:1 position too.
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {dir / "link.stage", dir / "link.stage: a symbolic link, not a stage file"},
      {dir / "fifo.stage", dir / "fifo.stage: a named pipe, not a stage file"},
      {dir / "folder.stage", dir / "folder.stage: a folder, not a stage file"},
      {dir / "none.stage", dir / "none.stage: no such file"},
      {dir / "big.stage",
       dir / "big.stage:1:1: the file is 1048577 bytes; a stage file holds at most 1048576"},
  };
  for (const auto& c : cases) {
    const StageRead read = ReadStageFile(c.path);
    EXPECT_FALSE(read.stage) << c.path;
    EXPECT_EQ(read.error, c.error);
  }
}

}  // namespace
}  // namespace sr
