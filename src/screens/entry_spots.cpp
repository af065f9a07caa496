/*
 * Tells one listener, shared by the whole program, the box of each entry noted.
 */
#include "screens/entry_spots.h"

#include "shared/text_layout.h"

namespace sr {
namespace {

EntryListener entryListener = nullptr;

}  // namespace

EntryListener ListenToEntries(EntryListener listener) {
  const EntryListener before = entryListener;
  entryListener = listener;
  // Lets a caller put the earlier listener back.
  return before;
}

void NoteEntry(int x, int y, std::string_view label, bool lit) {
  // Comes first, so no label is measured for nobody.
  if (entryListener == nullptr) return;
  entryListener(EntrySpot{x, y, TextWidth(label), kLineHeight, lit});
}

}  // namespace sr
