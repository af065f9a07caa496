/*
 * Checks the stage's cell counts and the calls DrawStage records on the headless kit at several
 * scroll positions. Each drawing test draws afresh through DrawAt and picks out cells by screen
 * position or call kind, not by their index in the whole list.
 */
#include <gtest/gtest.h>

#include <map>

#include "kit/headless_kit.h"
#include "shared/images.h"
#include "shared/colors.h"
#include "stage/stage_draw.h"
#include "stage/stage_map.h"

namespace sr {
namespace {

// The counts sum to 1500, or 15 * 100; without the 1019 empty cells 481 remain, one draw call
// each.
TEST(StageMap, HoldsTheExpectedCellCounts) {
  std::map<int, int> counts;
  for (const auto& row : stageMap) {
    for (int cell : row) ++counts[cell];
  }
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

Drawn DrawAt(float scrollX) {
  kit::HeadlessKit kit;
  kit.InitKit();
  // These handles must match the copy in CellsUseTheirImagesAtScrolledPositions, which compares
  // the recorded calls with its own.
  Images images{0, 1, 2, 3, 4, 5, 6};
  DrawStage(kit, scrollX, images);
  return {kit.Calls()};
}

TEST(StageDraw, Makes481CallsInRowOrderWhateverIsOnScreen) {
  for (float scrollX : {0.0f, -1280.0f, -2560.0f}) {
    const Drawn d = DrawAt(scrollX);
    ASSERT_EQ(d.calls.size(), 481u);
    for (std::size_t i = 1; i < d.calls.size(); ++i) {
      ASSERT_LE(d.calls[i - 1].y, d.calls[i].y);
    }
  }
}

TEST(StageDraw, GoalIsFourWhiteBoxesAtTheScreenRightEndAfterTheScroll) {
  const Drawn d = DrawAt(-2560.0f);
  std::vector<kit::DrawCall> boxes;
  for (const auto& call : d.calls) {
    if (call.kind == kit::DrawCall::Kind::Box) boxes.push_back(call);
  }
  ASSERT_EQ(boxes.size(), 4u);
  // The left column starts at 32 * 98 - 2560 = 576 and the upper row at 32 * 10 = 320; the boxes
  // come row by row.
  const int expected[4][4] = {{576, 320, 608, 352}, {608, 320, 640, 352},
                              {576, 352, 608, 384}, {608, 352, 640, 384}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(boxes[i].x, expected[i][0]);
    EXPECT_EQ(boxes[i].y, expected[i][1]);
    EXPECT_EQ(boxes[i].x2, expected[i][2]);
    EXPECT_EQ(boxes[i].y2, expected[i][3]);
    EXPECT_EQ(boxes[i].color, colorWhite);
  }
}

TEST(StageDraw, CellsUseTheirImagesAtScrolledPositions) {
  const Drawn d = DrawAt(-5.0f);
  // Row 7 starts with platform cells at column 12; row 12 is grass, 13 soil.
  const Images images{0, 1, 2, 3, 4, 5, 6};
  // The check in the loop runs only for a call at (379, 224); the flag makes the test fail when
  // there is none.
  bool sawPlatform = false;
  for (const auto& call : d.calls) {
    if (call.y == 224 && call.x == 32 * 12 - 5) {
      EXPECT_EQ(call.handle, images.imgPlatform);
      sawPlatform = true;
    }
    const struct {
      int x, y, handle;
    } expected[] = {{-5, 384, images.imgGrass},
                    {-5, 416, images.imgGround},
                    {32 * 26 - 5, 384, images.imgHole},
                    {32 * 19 - 5, 0, images.imgSpike}};
    for (const auto& e : expected) {
      if (call.x == e.x && call.y == e.y) {
        EXPECT_EQ(call.handle, e.handle) << e.x << "," << e.y;
      }
    }
  }
  EXPECT_TRUE(sawPlatform);
}

}  // namespace
}  // namespace sr
