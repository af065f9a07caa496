// Bindings as the player reads them: lists joined with ", ", pad buttons by
// the names printed on common pads. Keys go by the settings file's own names
// here ("Space", "Escape, P"); the window names them on the keyboard's
// layout instead (kit/sdl).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace settings {

// "A", "B", "Back", "Start", "LB", "L3", "D-pad up"...; "" for no button.
std::string PadButtonName(int button);

// The key name the settings file uses: "Space", "Left Shift".
std::string FileKeyName(int scanCode);

using CodeName = std::function<std::string(int)>;

// The names of codes, joined with ", "; "" for none.
std::string JoinedNames(const std::vector<int>& codes, const CodeName& name);

// Every action's keys and buttons, by name, indexed by Action.
struct BindingNames {
  std::array<std::string, kActionCount> keys;
  std::array<std::string, kActionCount> buttons;
  // Every key and button is the game's own.
  bool defaults = true;
};

BindingNames NamesOf(const Settings& settings, const CodeName& keyName);

// Keys by the file's names, buttons by PadButtonName: the same on every
// computer, for the replay tool and the tests.
BindingNames FileBindingNames(const Settings& settings);

}  // namespace settings
