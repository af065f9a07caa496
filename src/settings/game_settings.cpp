#include "settings/game_settings.h"

#include "settings/settings_reader.h"

namespace sr {
namespace {

// clang-format off
std::vector<settings::SettingSection> GameSections() {
  return {
    {"display",
     "language: ja (Japanese) or en (English), for every text of the game.\n"
     "input: on shows the game keys held in each pass in the top-left corner."},
    {"records",
     "record: on or off, a record of every session in the records folder.\n"
     "timer: on shows the round's time, and the best time at the goal.\n"
     "ghost: best races the best run's hero, drawn half transparent; or off."},
    {"assist",
     "speed: 100, 90, 80, 70, 60 or 50, the game's speed in percent; a record made\n"
     "below 100 says so and never becomes the best run.\n"
     "hold_on_loss: on holds a lost round's last picture for half a second, with\n"
     "what ended it marked."},
    {"speedrun",
     "livesplit: HOST:PORT of a speedrun timer's text server, typically\n"
     "127.0.0.1:16834: the game starts, splits, pauses and resets it, and sends\n"
     "the round's time. Nothing (the default) keeps the link off."},
  };
}

std::vector<settings::SettingRow<GameSettings>> GameRows() {
  using G = GameSettings;
  using settings::Row;
  const settings::SettingRule bestOrOff = settings::Choice({{"best", 1}, {"off", 0}});
  const settings::SettingRule speed = settings::Choice(
      {{"100", 100}, {"90", 90}, {"80", 80}, {"70", 70}, {"60", 60}, {"50", 50}});
  const settings::SettingRule language = settings::Choice({{"ja", static_cast<int>(Language::Japanese)},
                                                 {"en", static_cast<int>(Language::English)}});
  return {
    //  section    name        accepts        default  member
    Row("display", "language", language,      "ja",    &G::language,
        "the language of every text of the game: ja (Japanese) or en (English)"),
    Row("display", "input",    settings::OnOff(),  "off",   &G::input,
        "the game keys held in each pass, in a box in the top-left corner"),
    Row("records", "record",   settings::OnOff(),  "on",    &G::record,
        "a record of every session, kept in the records folder"),
    Row("records", "timer",    settings::OnOff(),  "off",   &G::timer,
        "the round's time in play, and this run's and the best time at the goal"),
    Row("records", "ghost",    bestOrOff,     "off",   &G::ghost,
        "the best run's hero, half transparent, racing the player"),
    Row("assist",  "speed",    speed,         "100",   &G::speed,
        "the game's speed in percent: 100, 90, 80, 70, 60 or 50"),
    Row("assist",  "hold_on_loss", settings::OnOff(), "off", &G::holdOnLoss,
        "a lost round's last picture held half a second, what ended it marked"),
    Row("speedrun", "livesplit", settings::Address(), "", &G::livesplit,
        "the speedrun timer's server the game drives, HOST:PORT; nothing for none"),
  };
}
// clang-format on

}  // namespace

const settings::SettingsTable<GameSettings>& GameSettingsTable() {
  static const settings::SettingsTable<GameSettings> table(GameSections(), GameRows());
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
