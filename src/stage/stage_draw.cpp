#include "stage/stage_draw.h"

#include "shared/colors.h"
#include "stage/stage_map.h"

namespace sr {
namespace {

struct Cell {
  int row;
  int column;
  std::int32_t kind;
};

constexpr int kDrawnCellCount = [] {
  int count = 0;
  for (const auto& row : stageMap) {
    for (std::int32_t kind : row) count += kind != Empty ? 1 : 0;
  }
  return count;
}();

// The non-empty cells in drawing order (row by row, left to right), worked
// out once: the same calls as visiting every cell, without the empty ones.
constexpr auto kDrawnCells = [] {
  std::array<Cell, kDrawnCellCount> cells{};
  std::size_t next = 0;
  for (int row = 0; row < kStageRows; ++row) {
    for (int column = 0; column < kStageColumns; ++column) {
      const std::int32_t kind =
          stageMap[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      if (kind != Empty) cells[next++] = {row, column, kind};
    }
  }
  return cells;
}();

// Sum in float, then truncate toward zero.
int CellScreenX(int column, float scrollX) {
  return static_cast<int>(static_cast<float>(kCellSize * column) + scrollX);
}

}  // namespace

void DrawStage(kit::Kit& kit, float scrollX, const Images& images) {
  for (const Cell& cell : kDrawnCells) {
    const int x = CellScreenX(cell.column, scrollX);
    const int y = kCellSize * cell.row;
    switch (cell.kind) {
      case Grass:
        kit.DrawImage(x, y, images.imgGrass);
        break;
      case Ground:
        kit.DrawImage(x, y, images.imgGround);
        break;
      case Platform:
        kit.DrawImage(x, y, images.imgPlatform);
        break;
      case Spike:
        kit.DrawImage(x, y, images.imgSpike);
        break;
      case Hole:
        kit.DrawImage(x, y, images.imgHole);
        break;
      case Goal:
        kit.DrawFilledBox(x, y, CellScreenX(cell.column + 1, scrollX), kCellSize * (cell.row + 1),
                          colorWhite);
        break;
      default:
        break;  // an unknown value draws nothing
    }
  }
}

}  // namespace sr
