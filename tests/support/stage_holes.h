// The stage's holes as its picture draws them, written out apart from the
// game's own tables so that tests compare the rules with the picture.
#pragma once

namespace testsupport {

struct PictureHole {
  int column;  // first hole column in the picture
  float x1;    // stage x where the hole starts ...
  float x2;    // ... and where it ends
};

// clang-format off
inline constexpr PictureHole kPictureHoles[] = {
    {26,  832,  928}, {33, 1056, 1120}, {40, 1280, 1472}, {58, 1856, 1952},
    {63, 2016, 2112}, {76, 2432, 2496}, {86, 2752, 3008},
};
// clang-format on

}  // namespace testsupport
