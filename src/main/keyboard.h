// Keyboard state as every screen reads it: hold counters for presses, a raw
// snapshot for keys that act while held.
#pragma once

#include <array>
#include <cstdint>

#include "kit/kit.h"

namespace sr {

// Scan code set 1; extended keys at 0x80 + code.
enum ScanCode : int {
  kKeyBackspace = 0x0E,
  kKeyEnter = 0x1C,
  kKeySpace = 0x39,
  kKeyUp = 0xC8,
  kKeyLeft = 0xCB,
  kKeyRight = 0xCD,
  kKeyDown = 0xD0,
};

struct Keyboard {
  // Consecutive passes each key has been down, counting this one; 0 when up.
  std::array<std::int32_t, kit::kKeyCount> keyHold{};
  // Raw snapshot taken by the play screen at the start of its pass.
  std::array<std::uint8_t, kit::kKeyCount> keyState{};
};

// Refreshes keyHold from the live keyboard; once per pass. Returns 0.
int UpdateKeyHold(kit::Kit& kit, Keyboard& keyboard);

// A key went down in this pass.
inline bool Pressed(const Keyboard& keyboard, int code) {
  return keyboard.keyHold[static_cast<std::size_t>(code)] == 1;
}

// A key is down in the play screen's snapshot.
inline bool Held(const Keyboard& keyboard, int code) {
  return keyboard.keyState[static_cast<std::size_t>(code)] == 1;
}

}  // namespace sr
