// The game's own entries in the settings file, the language in [display],
// the records in [records], the assists in [assist] and the timer link in
// [speedrun], beside the kit's: the same table mechanism reads them, writes
// them into the default file, saves them and lists them on the options
// screens. Their rows are settings/game_setting_rows.h.
#pragma once

#include <array>
#include <string>

#include "settings/game_setting_rows.h"
#include "settings/language.h"
#include "settings/loss_bar_shown.h"
#include "settings/settings.h"
#include "settings/settings_table.h"

namespace sr {

// Made by the table (GameSettingsTable().Defaults() or the reader); a bare
// GameSettings{} is all off, in Japanese, at full speed. One member per row
// of settings/game_setting_rows.h, which says what each is for.
struct GameSettings {
#define SR_GAME_SETTING_MEMBER(type, member, bare, ...) type member = bare;
  SR_GAME_SETTING_ROWS(SR_GAME_SETTING_MEMBER)
#undef SR_GAME_SETTING_MEMBER

  bool operator==(const GameSettings&) const = default;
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
