#pragma once

#include "kit/kit.h"

namespace sr {

// Fixed before the kit starts; every text is white but the highlighted menu
// entry, and the goal box is white too.
inline constexpr kit::Color colorWhite = kit::MakeColor(255, 255, 255);
inline constexpr kit::Color colorYellow = kit::MakeColor(255, 255, 0);

}  // namespace sr
