/*
 * Spreads each line's pass count over single passes: HasPass loads a line once the last is used
 * up, and Advance counts it down.
 */
#include "record/script_cursor.h"

#include <optional>

namespace sr {

bool ScriptCursor::HasPass() { return leftInLine_ != 0 || TakeLine(); }

void ScriptCursor::Advance() {
  if (leftInLine_ == 0) return;
  --leftInLine_;
  ++passes_;
}

bool ScriptCursor::TakeLine() {
  std::optional<ScriptLine> line;
  // Lines of count 0 are passed over, since leftInLine_ 0 means no line is loaded.
  do {
    if (reader_ != nullptr) {
      line = reader_->Next();
    } else if (nextLine_ < lines_->size()) {
      line = (*lines_)[nextLine_++];
    } else {
      line.reset();
    }
  } while (line && line->count == 0);
  if (!line) return false;
  leftInLine_ = line->count;
  mask_ = line->keys;
  keys_ = KeysOf(mask_);
  return true;
}

}  // namespace sr
