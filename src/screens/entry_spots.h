// Where the menu entries of a pass are drawn, for a touch to find the one
// under it. The entries of a list are told in the order its cursor walks
// them, the lit one among them; nothing is told while nobody listens.
#pragma once

#include <string_view>

namespace sr {

struct EntrySpot {
  int x = 0, y = 0, width = 0, height = 0;  // the label's box, in the 640 x 480 picture
  bool lit = false;
};

using EntryListener = void (*)(const EntrySpot& spot);

// The one listener, or nullptr for none; returns the one before.
EntryListener ListenToEntries(EntryListener listener);

// An entry drawn with its label's top-left at (x, y).
void NoteEntry(int x, int y, std::string_view label, bool lit);

}  // namespace sr
