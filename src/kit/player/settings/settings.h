// The player's settings: which keys and pad buttons press the game's keys,
// how the window shows the game, and how loud it is. Read from a plain-text file; every bad
// entry is one warning and falls back to its default, so a damaged file
// never stops the game.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace kit {

// The game's seven keys (same order as kit::Key), then the kit's own pause.
enum class Action : int { Left, Right, Up, Down, Jump, Confirm, Back, Pause };
inline constexpr int kActionCount = 8;

// How the 640 x 480 picture fills a bigger window: by the largest whole
// factor (sharp, black borders), or as large as the 4:3 shape allows.
enum class Scaling { Integer, Fit };

struct Settings {
  // Physical keys (SDL scan codes) and pad buttons per action.
  std::array<std::vector<int>, kActionCount> keys;
  std::array<std::vector<int>, kActionCount> buttons;
  // How far the left stick must lean before it counts as a direction, out
  // of 32767.
  int stickDeadZone = 12000;
  // Loudness of the sound effects, from 0 (silent) to 100.
  int volume = 80;
  // No sound at all; M switches it while the game runs.
  bool mute = false;
  bool fullscreen = false;
  Scaling scaling = Scaling::Integer;
  // The window's last size, 0 x 0 when the kit should choose.
  int windowWidth = 0;
  int windowHeight = 0;
  // Keep a record of every session (record/session_record.h).
  bool record = true;
  // Show the time of the round in play, and this run's and the best time
  // when the goal is reached.
  bool timer = false;
  // Race the best run: its hero is drawn half transparent behind the player.
  bool ghost = false;
};

struct LoadedSettings {
  Settings settings;
  // "FILE:LINE: what is wrong; what the game does instead", one per problem.
  std::vector<std::string> warnings;
};

Settings DefaultSettings();

// Reads the text of a settings file; fileName only names it in warnings.
LoadedSettings ParseSettings(std::string_view text, std::string_view fileName);

// The commented file written for a player who has none.
std::string DefaultSettingsText();

// The name a settings file uses for an action: "left" ... "pause".
std::string_view ActionName(Action action);

}  // namespace kit
