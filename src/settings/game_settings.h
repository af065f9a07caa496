// The game's own entries in the settings file, the language in [display],
// the records in [records], the assists in [assist] and the timer link in
// [speedrun], beside the kit's: the same table mechanism reads them, writes
// them into the default file, and saves them.
#pragma once

#include <array>
#include <string>

#include "settings/language.h"
#include "settings/settings.h"
#include "settings/settings_table.h"

namespace sr {

// Made by the table (GameSettingsTable().Defaults() or the reader); a bare
// GameSettings{} is all off, in Japanese.
struct GameSettings {
  // Every text of the game is drawn in it.
  Language language = Language::Japanese;
  // The game keys held in each play pass, shown in a corner.
  bool input = false;
  // Keep a record of every session (record/session_record.h).
  bool record = false;
  // Show the time of the round in play, and this run's and the best time
  // when the goal is reached.
  bool timer = false;
  // Race the best run: its hero is drawn half transparent behind the player.
  bool ghost = false;
  // The game speed in percent (100, 90 ... 50): the same passes, fewer a
  // second. A record says so, and never becomes the best run.
  int speed = 100;
  // A lost round's last picture holds for half a second, with what ended
  // it marked, before GAME OVER.
  bool holdOnLoss = false;
  // HOST:PORT of a speedrun timer's server the game drives as it plays
  // (main/timer/timer_events.h); empty for none.
  std::string livesplit;
};

const settings::SettingsTable<GameSettings>& GameSettingsTable();

// Everything the settings file holds: the kit's entries and the game's.
struct PlayerSettings {
  settings::Settings kit;
  GameSettings game;
};

// The file's tables in the order the file holds them, filling `into`.
std::array<settings::SettingsTarget, 2> SettingsTargets(PlayerSettings& into);

// The commented file written for a player who has none.
std::string DefaultSettingsFileText();

}  // namespace sr
