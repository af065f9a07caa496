/*
 * Builds the table of the game's own settings from the shared row list and pairs it, after the
 * kit's, with the structs to fill. The list that made the members of GameSettings is expanded here
 * again as table rows, so a row added there reaches both.
 */
#include "settings/game_settings.h"

#include "settings/settings_reader.h"

namespace sr {
namespace {

std::vector<settings::SettingRow<GameSettings>> GameRows() {
#define SR_GAME_SETTING_ROW(type, member, bare, section, name, accepts, defaultText, place, help, \
                            notes)                                                                \
  settings::Row(section, name, accepts, defaultText, &GameSettings::member, help, {place}, notes),
  return {SR_GAME_SETTING_ROWS(SR_GAME_SETTING_ROW)};
#undef SR_GAME_SETTING_ROW
}

}  // namespace

const settings::SettingsTable<GameSettings>& GameSettingsTable() {
  // Built on the first call and shared by later ones; no section notes are passed, as each row
  // brings its own.
  static const settings::SettingsTable<GameSettings> table({}, GameRows());
  return table;
}

std::array<settings::SettingsTarget, 2> SettingsTargets(PlayerSettings& into) {
  return {settings::SettingsTarget(settings::KitSettingsTable(), into.kit),
          settings::SettingsTarget(GameSettingsTable(), into.game)};
}

std::string DefaultSettingsFileText() {
  const std::array<settings::SettingsTarget, 2> targets = {
      settings::SettingsTarget(settings::KitSettingsTable()),
      settings::SettingsTarget(GameSettingsTable())};
  return settings::DefaultSettingsText(targets);
}

}  // namespace sr
