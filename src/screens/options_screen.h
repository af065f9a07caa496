// The options: the settings that have a place on the screen (language,
// volume, music, mute, fullscreen, scaling, timer, ghost, game speed, hold on
// loss, motion), the controls, "Practice from" (when there are points to
// practise from) and back. Every change is made through the player's
// choices, which apply and save it at once.
#pragma once

#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "screens/menu_keys.h"
#include "shared/player_choices.h"

namespace sr {

enum class OptionsOutcome { Stay, Changed, Controls, Back, Practice };

struct OptionsScreen {
  int cursor = 0;
  bool practice = false;  // offers "Practice from", before Back
};

// The settings the screen lists, by their names in the settings file, in
// the screen's order.
std::vector<std::string_view> OptionsScreenSettings();

// Left and Right change the lit entry's value, choosing steps it on (or
// opens the controls, or goes back); Backspace and the pause key go back.
OptionsOutcome RunOptions(kit::Kit& kit, const MenuKeys& keys, bool backKey, OptionsScreen& screen,
                          PlayerChoices& choices);

}  // namespace sr
