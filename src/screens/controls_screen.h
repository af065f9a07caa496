// The controls: every control with its keys and its pad buttons. Choosing
// one waits for the next key (or button), which is bound to it; a key that
// another control held is swapped with it, and the screen says so.
#pragma once

#include <string>

#include "kit/kit.h"
#include "screens/menu_keys.h"
#include "shared/player_choices.h"

namespace sr {

struct ControlsScreen {
  int row = 0;
  BindingSource column = BindingSource::Key;
  bool waiting = false;
  // What the last binding did, shown under the list.
  std::string message;
};

// True when the player goes back to the options.
bool RunControls(kit::Kit& kit, const MenuKeys& keys, bool backKey, ControlsScreen& screen,
                 PlayerChoices& choices);

}  // namespace sr
