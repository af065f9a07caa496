// The game's input record: what every block of a pass reads, filled from the
// kit once at the start of the pass.
#pragma once

#include <array>
#include <cstdint>

#include "kit/kit.h"

namespace sr {

using kit::Key;

struct Input {
  // Consecutive passes each key has been down, counting this one; 0 when up.
  std::array<std::int32_t, kit::kKeyCount> keyHold{};
  // Held in this pass; walking and the ground jump repeat while it is set.
  kit::KeySet keyState{};
};

// Reads the kit's keys once and refreshes both fields; once per pass.
// Keys in `ignored` read as up until they are let go, and leave it then.
// Returns 0.
int UpdateKeyHold(kit::Kit& kit, Input& input, kit::KeySet* ignored = nullptr);

// The key went down in this pass.
inline bool Pressed(const Input& input, Key key) { return input.keyHold[kit::Index(key)] == 1; }

// The key is down in this pass.
inline bool Held(const Input& input, Key key) { return input.keyState[kit::Index(key)]; }

}  // namespace sr
