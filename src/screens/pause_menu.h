// The pause menu, over the round's last picture: resume, restart the round,
// the options, back to the title, and "Practice from" when there are points
// to practise from; the keys for resuming and leaving are named under it.
#pragma once

#include "kit/kit.h"
#include "screens/menu_keys.h"
#include "shared/player_choices.h"

namespace sr {

enum class PauseChoice { None, Resume, Restart, Options, Title, Practice };

struct PauseMenu {
  int cursor = 0;
  bool practice = false;  // offers "Practice from", last
};

// Draws the menu; the pause key resumes and Backspace leaves for the title
// whichever entry is lit.
PauseChoice RunPauseMenu(kit::Kit& kit, const MenuKeys& keys, bool pauseKey, PauseMenu& menu,
                         const Wording& words);

}  // namespace sr
