/*
 * Compares the shipped stage and its drawing with a letter picture of the 15 x 100 cells. The
 * picture is first checked against the stage's cells, then turned into a list of non-empty cells
 * in row order. Drawing goes to a headless kit that records its calls, and since one call is
 * expected for each listed cell in the same order, call i is checked against cell i. Other tests
 * check the total number of calls, where the kit passes them on, and single cells with their
 * positions written out.
 */
#include "stage/stage_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "kit/headless/headless_kit.h"
#include "shared/colors.h"
#include "shared/images.h"
#include "stage/shipped_stage.h"
#include "stage/stage_map.h"

namespace sr {
namespace {

// The stage as it looks, one letter a cell, each row in two halves (columns
// 0-49, 50-99): . nothing, s soil, g grass, = platform, o hole, ^ spikes,
// G the white goal.
constexpr std::string_view kPicture[15][2] = {
    {"...................^....................^.........",  // 0
     ".....^^^.........................^^^.............."},
    {"...................^....................^.........",  // 1
     ".....^^^..............^..........^^..............."},
    {"...................^........^^..........^.........",  // 2
     "......................^..........................."},
    {"...................^.........^..^.......^.........",  // 3
     "......................^.................^........."},
    {"................^..^...^^^...^..^..^^^..^.........",  // 4
     "..........^^...^^.....^....^............^^........"},
    {"................^.......^.......^..^..............",  // 5
     "..........^^...^^..^......^^^...........^^^......."},
    {"................^.......^.......^..^..............",  // 6
     ".........^^^....^..^......^^^...^...^^..^^^^......"},
    {"............===================================...",  // 7
     ".....=======================================......"},
    {".................................................^",  // 8
     ".................................................."},
    {".................................................^",  // 9
     ".................................................."},
    {"................^.....^..........................^",  // 10
     "...................^^^^........^.^..............GG"},
    {"................^.....^......^^......^...........^",  // 11
     "...................^^^.........^^^..............GG"},
    {"ggggggggggggggggggggggggggoooggggoogggggoooooogggg",  // 12
     "ggggggggoooggoooggggggggggooggggggggoooooooogggggg"},
    {"ssssssssssssssssssssssssssooossssoosssssoooooossss",  // 13
     "ssssssssooossooossssssssssoossssssssoooooooossssss"},
    {"ssssssssssssssssssssssssssooossssoosssssoooooossss",  // 14
     "ssssssssooossooossssssssssoossssssssoooooooossssss"},
};

struct Look {
  char letter;
  std::int32_t kind;
  int image;  // handle in kImages, or -1 for the white box
};

// Seven different handles, so a cell drawn with the wrong image shows up as a wrong number, and
// none of them is the -1 that marks a box.
constexpr Images kImages{10, 11, 12, 13, 14, 15, 16};

// Ties a picture letter to the cell kind in the stage and to what is drawn for it. The -1 of '.'
// is not used for drawing, because NonEmptyCells leaves those cells out.
constexpr Look kLooks[] = {
    {'.', Empty, -1},
    {'s', Ground, kImages.imgGround},
    {'g', Grass, kImages.imgGrass},
    {'=', Platform, kImages.imgPlatform},
    {'o', Hole, kImages.imgHole},
    {'^', Spike, kImages.imgSpike},
    {'G', Goal, -1},
};

// An unknown letter fails the running test but still returns the empty look, so callers always get
// a valid reference and the remaining cells are checked too.
const Look& LookOf(char letter) {
  for (const Look& look : kLooks) {
    if (look.letter == letter) return look;
  }
  ADD_FAILURE() << "the picture uses no letter " << letter;
  return kLooks[0];
}

struct PictureCell {
  int row;
  int column;
  char letter;
};

// The picture's non-empty cells, row by row, each row left to right.
std::vector<PictureCell> NonEmptyCells() {
  std::vector<PictureCell> cells;
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 100; ++column) {
      // The row is stored in two halves of 50 letters: column 69 is letter 19 of half 1.
      const char letter = kPicture[row][column / 50][static_cast<std::size_t>(column % 50)];
      if (letter != '.') cells.push_back({row, column, letter});
    }
  }
  return cells;
}

TEST(StageMap, MatchesThePicture) {
  for (int row = 0; row < 15; ++row) {
    // operator[] of a string_view does not check its index, so both halves must be known to have
    // 50 letters before the loop reads them.
    ASSERT_EQ(kPicture[row][0].size(), 50u) << "row " << row;
    ASSERT_EQ(kPicture[row][1].size(), 50u) << "row " << row;
    for (int column = 0; column < 100; ++column) {
      const char letter = kPicture[row][column / 50][static_cast<std::size_t>(column % 50)];
      EXPECT_EQ(ShippedStage().Cell(row, column), LookOf(letter).kind)
          << "row " << row << ", column " << column;
    }
  }
}

// Counts over the raw cell array, while the picture test goes through Cell(row, column), so
// surplus cells would show up here. The counts add up to 1500 = 15 * 100, and without the 1019
// empty ones 481 are left to draw.
TEST(StageMap, HoldsTheExpectedCellCounts) {
  std::map<int, int> counts;
  for (int cell : ShippedStage().cells) ++counts[cell];
  EXPECT_EQ(counts[Empty], 1019);
  EXPECT_EQ(counts[Ground], 146);
  EXPECT_EQ(counts[Grass], 73);
  EXPECT_EQ(counts[Platform], 74);
  EXPECT_EQ(counts[Hole], 81);
  EXPECT_EQ(counts[Spike], 103);
  EXPECT_EQ(counts[Goal], 4);
}

struct Drawn {
  std::vector<kit::DrawCall> calls;
};

// Uses a new kit for each call, so no calls from an earlier drawing are mixed in. The list is
// copied out because the kit is gone on return.
Drawn DrawAt(float scrollX) {
  kit::HeadlessKit kit;
  kit.InitKit();
  DrawStage(kit, ShippedStage(), scrollX, kImages);
  return {kit.Calls()};
}

// Left edge of a column on the screen: the sum in float, truncated toward zero.
int ScreenX(int column, float scrollX) {
  // The scroll must be added before the cast. Column 41 at -1280.5 is 1312 - 1280.5 = 31.5, drawn
  // at 31; cutting the scroll to -1280 first would give 32.
  return static_cast<int>(static_cast<float>(32 * column) + scrollX);
}

TEST(StageDraw, EveryNonEmptyCellOnceInRowOrderAtItsScrolledPosition) {
  const std::vector<PictureCell> cells = NonEmptyCells();
  // Covers the start, a whole step, two scrolls with a fraction and the end of the scroll, so both
  // the sum and its rounding are tested.
  for (float scrollX : {0.0f, -5.0f, -1280.5f, -2559.75f, -2560.0f}) {
    const Drawn d = DrawAt(scrollX);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(d.calls.size(), cells.size()) << "scroll " << scrollX;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const PictureCell& cell = cells[i];
      const kit::DrawCall& call = d.calls[i];
      const Look& look = LookOf(cell.letter);
      const auto where = ::testing::Message() << "scroll " << scrollX << ", row " << cell.row
                                              << ", column " << cell.column;
      EXPECT_EQ(call.x, ScreenX(cell.column, scrollX)) << where;
      EXPECT_EQ(call.y, 32 * cell.row) << where;
      if (look.image >= 0) {
        EXPECT_EQ(call.kind, kit::DrawCall::Kind::Image) << where;
        EXPECT_EQ(call.handle, look.image) << where;
      } else {
        EXPECT_EQ(call.kind, kit::DrawCall::Kind::Box) << where;
        // The right edge is the next column's left edge, not x + 32, so that neighbours meet
        // without a gap. The two can differ where the cut toward zero changes side: column 40 at
        // -1280.5 would run from 0 to 31.
        EXPECT_EQ(call.x2, ScreenX(cell.column + 1, scrollX)) << where;
        EXPECT_EQ(call.y2, 32 * cell.row + 32) << where;
        EXPECT_EQ(call.color, colorWhite) << where;
      }
    }
  }
}

// Cells off the screen are drawn as well, so the number of calls does not change with the scroll.
// Only the row order is checked here; y may stay equal but never go back.
TEST(StageDraw, Makes481CallsInRowOrderWhateverIsOnScreen) {
  for (float scrollX : {0.0f, -1280.0f, -2560.0f}) {
    const Drawn d = DrawAt(scrollX);
    ASSERT_EQ(d.calls.size(), 481u);
    for (std::size_t i = 1; i < d.calls.size(); ++i) {
      ASSERT_LE(d.calls[i - 1].y, d.calls[i].y);
    }
  }
}

// The recording kit sees drawing through its call list, its frame log or its
// mirror; with none of them on, the stage is left out.
TEST(StageDraw, EveryCellReachesWhateverSeesTheKitsDrawing) {
  // Each switch feeds its own receiver and none depends on another: the frame log gets its 481
  // entries with recording off, and so does the mirror.
  const struct {
    bool recording, frameLog, mirrorDrawing;
    std::size_t calls, logged, mirrored;
  } cases[] = {
      {true, false, false, 481, 0, 0},   {false, false, false, 0, 0, 0},
      {false, true, false, 0, 481, 0},   {false, false, true, 0, 0, 481},
      {true, true, true, 481, 481, 481},
  };
  for (const auto& c : cases) {
    kit::HeadlessKit mirror;
    // The mirror is a second recording kit, so what is passed on can be counted in its own call
    // list.
    kit::HeadlessKit kit(&mirror);
    kit.InitKit();
    kit.SetRecording(c.recording);
    kit.SetFrameLog(c.frameLog);
    kit.SetMirrorDrawing(c.mirrorDrawing);
    DrawStage(kit, ShippedStage(), -1280.0f, kImages);
    const auto where = ::testing::Message() << "recording " << c.recording << ", frame log "
                                            << c.frameLog << ", mirror " << c.mirrorDrawing;
    EXPECT_EQ(kit.Calls().size(), c.calls) << where;
    EXPECT_EQ(kit.FrameLog().size(), c.logged) << where;
    EXPECT_EQ(mirror.Calls().size(), c.mirrored) << where;
  }
}

TEST(StageDraw, GoalIsFourWhiteBoxesAtTheScreenRightEndAfterTheScroll) {
  const Drawn d = DrawAt(-2560.0f);
  std::vector<kit::DrawCall> boxes;
  for (const auto& call : d.calls) {
    if (call.kind == kit::DrawCall::Kind::Box) boxes.push_back(call);
  }
  ASSERT_EQ(boxes.size(), 4u);
  // Each row is x, y, x2, y2. The goal is columns 98-99 in rows 10-11, so its left edge is 32 * 98
  // - 2560 = 576 and its top 32 * 10 = 320. The order is that of drawing, the upper row first.
  const int expected[4][4] = {
      {576, 320, 608, 352}, {608, 320, 640, 352}, {576, 352, 608, 384}, {608, 352, 640, 384}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(boxes[i].x, expected[i][0]);
    EXPECT_EQ(boxes[i].y, expected[i][1]);
    EXPECT_EQ(boxes[i].x2, expected[i][2]);
    EXPECT_EQ(boxes[i].y2, expected[i][3]);
    EXPECT_EQ(boxes[i].color, colorWhite);
  }
}

// The expected positions are written out as numbers instead of coming from ScreenX, so a mistake
// in that helper cannot hide one in the drawing. Column 12 at scroll -5 gives 384 - 5 = 379.
TEST(StageDraw, CellsUseTheirImagesAtScrolledPositions) {
  const std::vector<PictureCell> cells = NonEmptyCells();
  const struct {
    float scrollX;
    int row, column;
    int x, y, handle;
  } cases[] = {
      {-5, 7, 12, 379, 224, kImages.imgPlatform},  // platform 1's first cell
      {-5, 12, 0, -5, 384, kImages.imgGrass},
      {-5, 13, 0, -5, 416, kImages.imgGround},
      {-5, 12, 26, 827, 384, kImages.imgHole},
      {-5, 0, 19, 603, 0, kImages.imgSpike},
      // Truncated toward zero: -32.5 is drawn at -32, -0.5 at 0, 31.5 at 31.
      {-1280.5f, 12, 39, -32, 384, kImages.imgGrass},
      {-1280.5f, 12, 40, 0, 384, kImages.imgHole},
      {-1280.5f, 12, 41, 31, 384, kImages.imgHole},
  };
  for (const auto& c : cases) {
    const Drawn d = DrawAt(c.scrollX);
    ASSERT_EQ(d.calls.size(), cells.size());
    // Finds the cell's place in the list, which is also its place among the calls. A cell that is
    // empty in the picture is not found, leaves i at the end and fails the assert below.
    std::size_t i = 0;
    while (i < cells.size() && (cells[i].row != c.row || cells[i].column != c.column)) ++i;
    ASSERT_LT(i, cells.size()) << "row " << c.row << ", column " << c.column;
    EXPECT_EQ(d.calls[i].x, c.x) << "row " << c.row << ", column " << c.column;
    EXPECT_EQ(d.calls[i].y, c.y) << "row " << c.row << ", column " << c.column;
    EXPECT_EQ(d.calls[i].handle, c.handle) << "row " << c.row << ", column " << c.column;
  }
}

}  // namespace
}  // namespace sr
