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
// Returns 0.
int UpdateKeyHold(kit::Kit& kit, Input& input);

// The key went down in this pass.
inline bool Pressed(const Input& input, Key key) { return input.keyHold[kit::Index(key)] == 1; }

// The key is down in this pass.
inline bool Held(const Input& input, Key key) { return input.keyState[kit::Index(key)]; }

}  // namespace sr
