// The game's own settings, one row each: the member of GameSettings it
// fills and the value a bare GameSettings{} holds, where it sits in the
// settings file, the words it accepts and its default there, its place on
// the options screens (0: not shown), what it does, and its comment lines
// in the default file. GameSettings, the rows the reader, the default file
// and the options screens work from, and the checks of the manual page and
// the settings document are all made from this list; a new setting is a row
// here, the code where it acts, and its texts in shared/texts.cpp.
#pragma once

// clang-format off
#define SR_GAME_SETTING_ROWS(X)                                                                  \
  X(Language, language, Language::Japanese, "display", "language",                               \
    (settings::Choice({{"ja", static_cast<int>(Language::Japanese)},                            \
                       {"en", static_cast<int>(Language::English)}})), "ja", 1,                  \
    "the language of every text of the game: ja (Japanese) or en (English)",                     \
    "language: ja (Japanese) or en (English), for every text of the game.")                      \
  X(bool, input, false, "display", "input", settings::OnOff(), "off", 0,                         \
    "the game keys held in each pass, in a box in the top-left corner",                          \
    "input: on shows the game keys held in each pass in the top-left corner.")                   \
  X(bool, motion, false, "display", "motion", settings::OnOff(), "off", 11,                      \
    "a running, jumping hero who faces the way he walks, a beat on a loss, fades",               \
    "motion: on gives the hero a run cycle, a jump pose and his facing, a short\n"               \
    "beat when a round is lost and a fade between screens; drawing only, every\n"                \
    "rule and record stays the same.")                                                           \
  X(bool, record, false, "records", "record", settings::OnOff(), "on", 0,                        \
    "a record of every session, kept in the records folder",                                     \
    "record: on or off, a record of every session in the records folder.")                       \
  X(bool, timer, false, "records", "timer", settings::OnOff(), "off", 7,                         \
    "the round's time in play, and this run's and the best time at the goal",                    \
    "timer: on shows the round's time, and the best time at the goal.")                          \
  X(bool, ghost, false, "records", "ghost", (settings::Choice({{"best", 1}, {"off", 0}})),       \
    "off", 8,                                                                                    \
    "the best run's hero, half transparent, racing the player",                                  \
    "ghost: best races the best run's hero, drawn half transparent; or off.")                    \
  X(LossBarShown, lossBar, LossBarShown::Off, "records", "loss_bar",                             \
    (settings::Choice({{"new_stages", static_cast<int>(LossBarShown::NewStages)},               \
                       {"on", static_cast<int>(LossBarShown::Always)},                          \
                       {"off", static_cast<int>(LossBarShown::Off)}})), "new_stages", 12,       \
    "on GAME OVER, where this and the last 100 losses on the stage ended",                       \
    "loss_bar: new_stages, on or off: on GAME OVER, a bar of the stage with where\n"            \
    "this round and the last 100 lost ones ended (new_stages: on every stage but\n"             \
    "the first). Read from the records folder; nothing is written for it.")                     \
  X(int, speed, 100, "assist", "speed",                                                          \
    (settings::Choice({{"100", 100}, {"90", 90}, {"80", 80}, {"70", 70}, {"60", 60},             \
                       {"50", 50}})), "100", 9,                                                  \
    "the game's speed in percent: 100, 90, 80, 70, 60 or 50",                                    \
    "speed: 100, 90, 80, 70, 60 or 50, the game's speed in percent; a record made\n"             \
    "below 100 says so and never becomes the best run.")                                         \
  X(bool, holdOnLoss, false, "assist", "hold_on_loss", settings::OnOff(), "off", 10,              \
    "a lost round's last picture held half a second, what ended it marked",                      \
    "hold_on_loss: on holds a lost round's last picture for half a second, with\n"               \
    "what ended it marked.")                                                                     \
  X(std::string, livesplit, {}, "speedrun", "livesplit", settings::Address(), "", 0,             \
    "the speedrun timer's server the game drives, HOST:PORT; nothing for none",                  \
    "livesplit: HOST:PORT of a speedrun timer's text server, typically\n"                        \
    "127.0.0.1:16834: the game starts, splits, pauses and resets it, and sends\n"                \
    "the round's time. Nothing (the default) keeps the link off.")
// clang-format on
