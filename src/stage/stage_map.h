// The stage picture: 15 rows x 100 columns of 32-pixel cells. Only drawn;
// no rule reads it (the rules use the coordinate tables beside it).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sr {

// The values double as the digits in the stage text, so a kind must fit in one digit, and
// renumbering one means rewriting its cells there. DrawStage picks the picture by value; a kind
// without a case there draws nothing.
enum TileKind : std::int32_t {
  Empty = 0,
  Ground = 1,
  Grass = 2,
  Platform = 3,
  // Only the picture of a hole: sinking is decided by holeSpans, so moving one means changing
  // both.
  Hole = 5,
  Spike = 6,
  Goal = 7,
};

inline constexpr int kStageRows = 15;
// 100 cells of 32 pixels make 3200; less the 640-pixel screen, that leaves the 2560 pixels
// kScrollEnd allows. A wider stage needs that limit changed too.
inline constexpr int kStageColumns = 100;
inline constexpr int kCellSize = 32;

using StageMap = std::array<std::array<std::int32_t, kStageColumns>, kStageRows>;

namespace detail {

// One character per cell: the cell's value as a digit, '.' for Empty.
// clang-format off
inline constexpr std::string_view kStageRowsText[kStageRows] = {
   //          10        20        30        40        50        60        70        80        90
   //0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789
    "...................6....................6..............666.........................666..............",  // 0
    "...................6....................6..............666..............6..........66...............",  // 1
    "...................6........66..........6...............................6...........................",  // 2
    "...................6.........6..6.......6...............................6.................6.........",  // 3
    "................6..6...666...6..6..666..6...................66...66.....6....6............66........",  // 4
    "................6.......6.......6..6........................66...66..6......666...........666.......",  // 5
    "................6.......6.......6..6.......................666....6..6......666...6...66..6666......",  // 6
    "............33333333333333333333333333333333333........333333333333333333333333333333333333333......",  // 7
    ".................................................6..................................................",  // 8
    ".................................................6..................................................",  // 9
    "................6.....6..........................6...................6666........6.6..............77",  // 10
    "................6.....6......66......6...........6...................666.........666..............77",  // 11
    "2222222222222222222222222255522225522222555555222222222222555225552222222222552222222255555555222222",  // 12
    "1111111111111111111111111155511115511111555555111111111111555115551111111111551111111155555555111111",  // 13
    "1111111111111111111111111155511115511111555555111111111111555115551111111111551111111155555555111111",  // 14
};
// clang-format on

constexpr StageMap ParseStage() {
  for (std::string_view row : kStageRowsText) {
    // Reached during constant evaluation, the throw stops the build. A row left out of the table
    // is caught as well, since its view is empty and has size 0.
    if (row.size() != kStageColumns) throw "every stage row has 100 cells";
  }
  StageMap map{};
  for (int row = 0; row < kStageRows; ++row) {
    for (int column = 0; column < kStageColumns; ++column) {
      const char cell = kStageRowsText[row][static_cast<std::size_t>(column)];
      // Subtracting '0' turns the digit into its value: '6' becomes 6, Spike. Other characters are
      // not rejected here.
      map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          cell == '.' ? Empty : cell - '0';
    }
  }
  return map;
}

}  // namespace detail

// Being constexpr forces the parse, with its length check, to run at compile time, and lets
// stage_draw.cpp size and fill its cell list then too. Index by row first, then column.
inline constexpr StageMap stageMap = detail::ParseStage();

}  // namespace sr
