#include "stage/stage_draw.h"

#include "screens/colors.h"
#include "stage/stage_map.h"

namespace sr {
namespace {

// Sum in float, then truncate toward zero.
int CellScreenX(int column, float scrollX) {
  return static_cast<int>(static_cast<float>(kCellSize * column) + scrollX);
}

}  // namespace

void DrawStage(kit::Kit& kit, float scrollX, const Images& images) {
  for (int row = 0; row < kStageRows; ++row) {
    const int y = kCellSize * row;
    for (int column = 0; column < kStageColumns; ++column) {
      const int x = CellScreenX(column, scrollX);
      switch (stageMap[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
        case Grass: kit.DrawImage(x, y, images.imgGrass, true); break;
        case Ground: kit.DrawImage(x, y, images.imgGround, true); break;
        case Platform: kit.DrawImage(x, y, images.imgPlatform, true); break;
        case Spike: kit.DrawImage(x, y, images.imgSpike, true); break;
        case Hole: kit.DrawImage(x, y, images.imgHole, true); break;
        case Goal:
          kit.DrawFilledBox(x, y, CellScreenX(column + 1, scrollX), kCellSize * (row + 1),
                            colorWhite, true);
          break;
        default: break;
      }
    }
  }
}

}  // namespace sr
