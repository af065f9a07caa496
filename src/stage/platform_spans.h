// Where the player's left edge (worldX) stands relative to the two platforms
// and the seven holes. Platform 1 is stage x 384..1504 (columns 12-46),
// platform 2 is 1760..3008 (columns 55-93), both in row 7; a 32-pixel player
// overlaps platform 1 when 352 < worldX < 1504 and platform 2 when
// 1728 < worldX < 3008. Each rule has its own bounds on purpose.
#pragma once

#include <array>

#include "stage/span.h"

namespace sr {

struct PlatformSpans {
  // Rising above 255 here arms a landing on a platform.
  std::array<Span, 3> clear;
  // A ground jump lands on platform 1 only while coming down onto it...
  Span landOnPlatform1;
  // ...but on platform 2 at any height.
  Span landOnPlatform2;
  // Under a platform a ground jump is drawn no higher than its under side.
  std::array<Span, 2> headRoom;
  // A platform jump coming down here lands on the platform again.
  std::array<Span, 2> reLanding;
  // A platform jump coming down here drops to the ground.
  std::array<Span, 2> gapDrop;
  // Standing here, a player on a platform starts to fall.
  std::array<Span, 3> walkOff;
};

// clang-format off
inline constexpr PlatformSpans platformSpans{
    .clear = {AtMost(352), Closed(1504, 1728), AtLeast(3040)},
    .landOnPlatform1 = Open(352, 1504),
    .landOnPlatform2 = Open(1760, 3008),
    .headRoom = {Open(352, 1504), Open(1728, 3008)},
    .reLanding = {Open(352, 1504), Open(1728, 3040)},
    .gapDrop = {Closed(1504, 1728), AtLeast(3040)},
    .walkOff = {Below(352), Closed(1504, 1728), AtLeast(3008)},
};
// clang-format on

// A player on the ground sinks when its whole width lies inside a hole:
// hole from x1 to x2 gives x1 < worldX < x2 - 32.
// clang-format off
inline constexpr std::array<Span, 7> holeSpans = {
    //    drop span          hole columns   hole stage x
    Open(832, 896),      //  26-28          832-928
    Open(1056, 1088),    //  33-34         1056-1120
    Open(1280, 1440),    //  40-45         1280-1472
    Open(1856, 1920),    //  58-60         1856-1952
    Open(2016, 2080),    //  63-65         2016-2112
    Open(2432, 2464),    //  76-77         2432-2496
    Open(2752, 2976),    //  86-93         2752-3008
};
// clang-format on

}  // namespace sr
