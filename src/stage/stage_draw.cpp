/*
 * Draws the stage's non-empty cells shifted by the scroll, from the list FindDrawnCells made, so
 * changed cells show only once that list is made again.
 */
#include "stage/stage_draw.h"

#include "shared/colors.h"

namespace sr {
namespace {

// Sum in float, then truncate toward zero.
int CellScreenX(int column, float scrollX) {
  // Column 3 at scrollX -100.5 gives 96 - 100.5 = -4.5, so x is -4, not -5.
  return static_cast<int>(static_cast<float>(kCellSize * column) + scrollX);
}

void DrawCell(kit::Kit& kit, int row, int column, std::int32_t kind, float scrollX,
              const Images& images) {
  const int x = CellScreenX(column, scrollX);
  const int y = kCellSize * row;
  switch (kind) {
    case Grass:
      kit.DrawImage(x, y, images.imgGrass);
      break;
    case Ground:
      kit.DrawImage(x, y, images.imgGround);
      break;
    case Platform:
    case HighPlatform:
      kit.DrawImage(x, y, images.imgPlatform);
      break;
    case Spike:
      kit.DrawImage(x, y, images.imgSpike);
      break;
    case Hole:
      kit.DrawImage(x, y, images.imgHole);
      break;
    case Goal:
      // The right edge is truncated as the next column's left edge is: at scrollX -0.5 column 0
      // spans 0 to 31, where x + kCellSize would give 32.
      kit.DrawFilledBox(x, y, CellScreenX(column + 1, scrollX), kCellSize * (row + 1), colorWhite);
      break;
    default:
      break;  // an unknown value draws nothing
  }
}

}  // namespace

void DrawStage(kit::Kit& kit, const Stage& stage, float scrollX, const Images& images) {
  if (!kit.DrawingSeen()) return;
  for (const DrawnCell& cell : stage.drawn) {
    DrawCell(kit, cell.row, cell.column, cell.kind, scrollX, images);
  }
}

}  // namespace sr
