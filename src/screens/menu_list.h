// Drawing a list of entries with one lit: yellow, with a marker beside it.
#pragma once

#include <string>

#include "kit/kit.h"

namespace sr {

inline constexpr int kMarkerGap = 24;  // the marker's left edge from the entry's

// One entry of a list at (x, y); a value, when given, at valueX. A touch
// finds it where it is drawn (screens/entry_spots.h).
void DrawEntry(kit::Kit& kit, int x, int y, const std::string& label, bool lit);
void DrawEntry(kit::Kit& kit, int x, int y, const std::string& label, int valueX,
               const std::string& value, bool lit);

// Drawn as an entry, in a grid whose cursor is no list's: no touch finds it.
void DrawCell(kit::Kit& kit, int x, int y, const std::string& label, bool lit);

}  // namespace sr
