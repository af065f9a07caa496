// Hands a key script's keys to the game one pass at a time, from lines held
// in memory or from a reader that reads them as the passes need them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/kit.h"
#include "record/key_script.h"
#include "record/script_reader.h"

namespace sr {

class ScriptCursor {
 public:
  // The lines stay the caller's and must outlive the cursor.
  explicit ScriptCursor(const std::vector<ScriptLine>& lines) : lines_(&lines) {}
  explicit ScriptCursor(KeyScriptReader& reader) : reader_(&reader) {}

  // Whether a pass is left to play. When the current line is played out it
  // takes the next one, so a reader is read no sooner than that.
  bool HasPass();
  // The keys of the pass at the cursor, once HasPass has said there is one.
  const kit::KeySet& keys() const { return keys_; }
  KeyMask mask() const { return mask_; }
  // The pass at the cursor has been played.
  void Advance();
  // The passes played so far.
  std::uint64_t passes() const { return passes_; }

 private:
  bool TakeLine();

  const std::vector<ScriptLine>* lines_ = nullptr;
  KeyScriptReader* reader_ = nullptr;
  std::size_t nextLine_ = 0;
  std::uint64_t leftInLine_ = 0;
  KeyMask mask_ = 0;
  kit::KeySet keys_{};
  std::uint64_t passes_ = 0;
};

}  // namespace sr
