// The player's settings the kit uses: which keys and pad buttons press the
// game's keys, how the window shows the game, and how loud it is. Their rows
// in the settings file are KitSettingsTable(); the game keeps its own.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "settings/settings_table.h"

namespace settings {

// The game's keys (same order as kit::Key), then the requests the kit makes
// of the frame loop: pause and options.
enum class Action : int {
  Left,
  Right,
  Up,
  Down,
  Jump,
  Confirm,
  Back,
  Retry,
  Pause,
  Options,
  Stages
};
inline constexpr int kActionCount = 11;

constexpr std::size_t Index(Action action) { return static_cast<std::size_t>(action); }

// Which of an action's two lists: keyboard keys (SDL scan codes) or pad
// buttons (SDL's game controller buttons).
enum class BindingKind { Key, Button };

// How the 640 x 480 picture fills a bigger window: by the largest whole
// factor (sharp, black borders), or as large as the 4:3 shape allows.
enum class Scaling { Integer, Fit };

// Made by DefaultSettings() or the reader; the defaults live in the table
// alone, so a bare Settings{} is all zeros and empty bindings.
struct Settings {
  // Physical keys (SDL scan codes) and pad buttons per action.
  std::array<std::vector<int>, kActionCount> keys;
  std::array<std::vector<int>, kActionCount> buttons;
  // How far the left stick must lean before it counts as a direction, out
  // of 32767.
  int stickDeadZone = 0;
  // Loudness of the sound effects, from 0 (silent) to 100.
  int volume = 0;
  // Loudness of the music, apart from the effects', from 0 (silent) to 100.
  int music = 0;
  // No sound at all; M switches it while the game runs.
  bool mute = false;
  bool fullscreen = false;
  Scaling scaling = Scaling::Integer;
  // The window's last size, 0 x 0 when the kit should choose.
  int windowWidth = 0;
  int windowHeight = 0;

  bool operator==(const Settings&) const = default;
};

// The rows of [keys], [gamepad], [sound] and [display].
const SettingsTable<Settings>& KitSettingsTable();

Settings DefaultSettings();

// The name a settings file uses for an action: "left" ... "options".
std::string_view ActionName(Action action);

// The two actions may hold the same key or button, because they never act
// on the same screen: confirm and pause, back and options.
bool ActionsMayShare(Action a, Action b);

}  // namespace settings
