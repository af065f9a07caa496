// The keys as the menus over the game read them: the pause menu, the
// options, the controls and the first start's language choice. A pad's A
// (the jump key) chooses there as Enter does, so a pad alone gets through
// every menu.
#pragma once

#include "shared/input.h"

namespace sr {

struct MenuKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool choose = false;
  bool back = false;  // Backspace (a pad's B)
};

inline MenuKeys MenuKeysOf(const Input& input) {
  return {Pressed(input, Key::Up),
          Pressed(input, Key::Down),
          Pressed(input, Key::Left),
          Pressed(input, Key::Right),
          Pressed(input, Key::Enter) || Pressed(input, Key::Space),
          Pressed(input, Key::Backspace)};
}

// The cursor after Up and Down, wrapping round `count` entries.
inline int MovedCursor(int cursor, const MenuKeys& keys, int count) {
  if (keys.down) cursor = (cursor + 1) % count;
  if (keys.up) cursor = (cursor + count - 1) % count;
  return cursor;
}

}  // namespace sr
