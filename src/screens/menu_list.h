// Drawing a list of entries with one lit: yellow, with a marker beside it.
#pragma once

#include <string>

#include "kit/kit.h"

namespace sr {

inline constexpr int kMarkerGap = 24;  // the marker's left edge from the entry's

// One entry at (x, y); a value, when given, at valueX.
void DrawEntry(kit::Kit& kit, int x, int y, const std::string& label, bool lit);
void DrawEntry(kit::Kit& kit, int x, int y, const std::string& label, int valueX,
               const std::string& value, bool lit);

}  // namespace sr
