// Open rectangles for the player's top-left corner over the spike cells.
// A zone covers the positions where the 32 x 32 player overlaps its block of
// spikes by more than an edge, with these exceptions kept on purpose:
// zone 2 starts at 608 and zones 29-30 at 2656 (those spike columns hit only
// once the player's left edge is inside them); the spikes in column 90,
// rows 3-5, and in column 82, row 11, have no zone of their own.
#pragma once

#include <array>

namespace sr {

struct HazardZone {
  float minX;
  float maxX;
  float minY;
  float maxY;

  constexpr bool Contains(float x, float y) const {
    return minX < x && x < maxX && minY < y && y < maxY;
  }
};

// clang-format off
inline constexpr std::array<HazardZone, 38> hazardZones = {{
    //  minX   maxX  minY  maxY      spike cells (column, rows)
    {480, 544, 96, 224},       //  1  16, 4-6
    {608, 640, 0, 160},        //  2  19, 0-4
    {480, 544, 288, 384},      //  3  16, 10-11
    {896, 992, 320, 384},      //  4  29-30, 11
    {704, 832, 96, 160},       //  5  23-25, 4
    {736, 800, 128, 224},      //  6  24, 5-6
    {864, 960, 32, 96},        //  7  28-29, 2
    {896, 960, 64, 160},       //  8  29, 3-4
    {992, 1056, 64, 224},      //  9  32, 3-6
    {672, 736, 288, 384},      // 10  22, 10-11
    {1152, 1216, 320, 384},    // 11  37, 11
    {1248, 1312, 0, 160},      // 12  40, 0-4
    {1120, 1216, 96, 160},     // 13  36-37, 4
    {1088, 1152, 96, 224},     // 14  35, 4-6
    {1536, 1600, 224, 384},    // 15  49, 8-11
    {2176, 2336, 288, 352},    // 16  69-72, 10
    {2176, 2304, 320, 384},    // 17  69-71, 11
    {2560, 2624, 288, 384},    // 18  81, 10-11
    {2624, 2688, 288, 384},    // 19  83, 10-11
    {1728, 1856, 0, 64},       // 20  55-57, 0-1
    {1856, 1984, 160, 224},    // 21  59-61, 6
    {1888, 1984, 96, 192},     // 22  60-61, 4-5
    {2048, 2144, 96, 192},     // 23  65-66, 4-5
    {2080, 2144, 160, 224},    // 24  66, 6
    {2176, 2240, 128, 224},    // 25  69, 5-6
    {2272, 2336, 0, 64},       // 26  72, 1
    {2272, 2336, 32, 160},     // 27  72, 2-4
    {2592, 2656, 160, 224},    // 28  82, 6
    {2656, 2752, 0, 32},       // 29  84-85, 0
    {2656, 2720, 0, 64},       // 30  84, 0-1
    {2720, 2816, 160, 224},    // 31  86-87, 6
    {2400, 2464, 128, 224},    // 32  76, 5-6
    {2432, 2496, 96, 224},     // 33  77, 4-6
    {2464, 2528, 128, 224},    // 34  78, 5-6
    {2848, 2912, 160, 224},    // 35  90, 6
    {2880, 2944, 96, 224},     // 36  91, 4-6
    {2912, 2976, 128, 224},    // 37  92, 5-6
    {2944, 3008, 160, 224},    // 38  93, 6
}};
// clang-format on

}  // namespace sr
