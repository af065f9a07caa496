// Binding one key or pad button to an action from the options screen, and
// every binding back to the game's own. Pure: the settings in, the settings
// out; the kit applies them and saves what changed.
#pragma once

#include <optional>

#include "settings/settings.h"

namespace settings {

// The action's list of that kind becomes just `code`. Another action that
// held the code (other than one that may share it) loses it and takes the
// rebound action's previous first code in its place, so no action is left
// without a key it had; it is reported in swappedWith. When that code would
// clash elsewhere the next previous one is taken, and when none fits the
// other action keeps only the rest of its list. An action bound to a code
// it already has stays as it is.
Settings Rebind(const Settings& settings, Action action, BindingKind kind, int code,
                std::optional<Action>* swappedWith);

// The game's own keys and buttons for every action; the rest is kept.
Settings ResetBindings(const Settings& settings);

// Every key and button is the game's own.
bool DefaultBindings(const Settings& settings);

}  // namespace settings
