// The game's own entries ([records], the timer link in [speedrun], and the
// language in [display]) beside
// the kit's: read by the same reader, with the same warnings, and the whole
// default file a new player gets, byte for byte.
#include "settings/game_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/settings_reader.h"

namespace sr {
namespace {

// Runs short settings texts through the same reader the kit uses and checks the values and
// warnings that come out. ReadText gives the reader the tables' targets over one PlayerSettings,
// and Read carries the filled settings back with the warning lines, so a test can check both from
// a single pass. The other checks go straight to GameSettingsTable and DefaultSettingsFileText,
// and tie the default file's text, the table's defaults and the values read to one another. The
// tests share no state: each text is read into a fresh Read.
struct Read {
  PlayerSettings settings;
  std::vector<std::string> warnings;
};

// The values arrive through the targets, which write into read.settings during the call, while the
// return value holds just the warnings. The file name s.ini is the prefix the expected warnings
// start with, so changing it here breaks those strings.
Read ReadText(std::string_view text) {
  Read read;
  read.warnings = settings::ReadSettings(text, "s.ini", SettingsTargets(read.settings));
  return read;
}

// The whole text is compared with a literal, so a change to a help line, a default or the order of
// the rows has to be repeated here.
TEST(GameSettings, TheDefaultFileIsTheOneNewPlayersGet) {
  // Adjacent literals join into one string, so each piece needs its own \n; leaving one out would
  // run two lines together. The text ends with the notes on livesplit and has no livesplit line
  // after them, because that entry's default is empty.
  const std::string expected =
      "# Scroll Runner settings. Lines starting with # are comments; delete a line\n"
      "# (or the whole file) to get its default back.\n"
      "\n"
      "[keys]\n"
      "# One or more keys per action, separated by commas. Keys are named as on a\n"
      "# US keyboard and bound by their place on the keyboard, so W A S D stay\n"
      "# where they are on any layout. Examples: Z, Left Shift, Keypad 4, Return.\n"
      "# Empty (retry =) binds no key. Another line here may take a key from the\n"
      "# defaults of retry and options, never from those of the other actions.\n"
      "left = Left\n"
      "right = Right\n"
      "up = Up\n"
      "down = Down\n"
      "jump = Space\n"
      "confirm = Return\n"
      "back = Backspace\n"
      "retry = R\n"
      "pause = Escape, P\n"
      "options = Tab\n"
      "stages = S\n"
      "\n"
      "[gamepad]\n"
      "# Buttons: a b x y back start leftshoulder rightshoulder leftstick\n"
      "# rightstick dpup dpdown dpleft dpright. The left stick always walks.\n"
      "# Another line here may take a button from the defaults of retry and\n"
      "# options, never from those of the other actions.\n"
      "left = dpleft\n"
      "right = dpright\n"
      "up = dpup\n"
      "down = dpdown\n"
      "jump = a\n"
      "confirm = start\n"
      "back = b, back\n"
      "retry = y\n"
      "pause = start\n"
      "options = back\n"
      "stages = rightshoulder\n"
      "stick_dead_zone = 12000\n"
      "\n"
      "[sound]\n"
      "# volume: the sound effects, from 0 (silent) to 100. music: the music, from 0\n"
      "# to 100. mute: on or off; M switches the sound off and on while the game\n"
      "# runs and writes the choice here.\n"
      "volume = 80\n"
      "music = 80\n"
      "mute = off\n"
      "\n"
      "[display]\n"
      "# fullscreen: on or off; F11 and Alt+Enter switch it and write the choice here.\n"
      "# scaling: integer (the largest whole factor that fits, sharp, black borders)\n"
      "# or fit (as large as the 4:3 shape allows, still sharp).\n"
      "# The game writes window = WIDTHxHEIGHT here when the window is resized.\n"
      "fullscreen = off\n"
      "scaling = integer\n"
      "# language: ja (Japanese) or en (English), for every text of the game.\n"
      "# input: on shows the game keys held in each pass in the top-left corner.\n"
      "# motion: on gives the hero a run cycle, a jump pose and his facing, a short\n"
      "# beat when a round is lost and a fade between screens; drawing only, every\n"
      "# rule and record stays the same.\n"
      "language = ja\n"
      "input = off\n"
      "motion = off\n"
      "\n"
      "[records]\n"
      "# record: on or off, a record of every session in the records folder.\n"
      "# timer: on shows the round's time, and the best time at the goal.\n"
      "# ghost: best races the best run's hero, drawn half transparent; or off.\n"
      "# loss_bar: new_stages, on or off: on GAME OVER, a bar of the stage with where\n"
      "# this round and the last 100 lost ones ended (new_stages: on every stage but\n"
      "# the first). Read from the records folder; nothing is written for it.\n"
      "record = on\n"
      "timer = off\n"
      "ghost = off\n"
      "loss_bar = new_stages\n"
      "\n"
      "[assist]\n"
      "# speed: 100, 90, 80, 70, 60 or 50, the game's speed in percent; a record made\n"
      "# below 100 says so and never becomes the best run.\n"
      "# hold_on_loss: on holds a lost round's last picture for half a second, with\n"
      "# what ended it marked.\n"
      "speed = 100\n"
      "hold_on_loss = off\n"
      "\n"
      "[speedrun]\n"
      "# livesplit: HOST:PORT of a speedrun timer's text server, typically\n"
      "# 127.0.0.1:16834: the game starts, splits, pauses and resets it, and sends\n"
      "# the round's time. Nothing (the default) keeps the link off.\n";
  EXPECT_EQ(DefaultSettingsFileText(), expected);
}

// Closes the loop between writing and reading: the generated text must be valid input to the
// reader and give the values the tables hold.
TEST(GameSettings, TheDefaultFileReadsBackAsTheDefaultsSilently) {
  const Read read = ReadText(DefaultSettingsFileText());
  // The default file gives start to both confirm and pause, and the button back to both the back
  // and options actions, so this also shows that such sharing draws no warning. The message after
  // << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
  EXPECT_TRUE(read.settings.game.record);
  EXPECT_FALSE(read.settings.game.timer);
  EXPECT_FALSE(read.settings.game.ghost);
  // The table is asked directly as well, so that the values read from the text and the table's own
  // defaults are each held to the same expectation.
  const GameSettings defaults = GameSettingsTable().Defaults();
  EXPECT_TRUE(defaults.record);
  EXPECT_FALSE(defaults.timer);
  EXPECT_FALSE(defaults.ghost);
  // The kit's half is compared with DefaultSettings() instead of literals, so a new default in the
  // kit needs no change at this place.
  const settings::Settings kit = settings::DefaultSettings();
  EXPECT_EQ(read.settings.kit.keys, kit.keys);
  EXPECT_EQ(read.settings.kit.buttons, kit.buttons);
  EXPECT_EQ(read.settings.kit.volume, kit.volume);
  EXPECT_EQ(read.settings.kit.stickDeadZone, kit.stickDeadZone);
}

// The language shares [display] with the kit's entries; the speed and the
// hold on loss are in [assist]; the timer link is in [speedrun], named in
// its notes (it is off, so no line); the records, the timer and the ghost
// are in [records]. A newer row is checked in the section it names.
TEST(GameSettings, EveryRowHasHelpAndIsInTheDefaultFile) {
  const std::string text = DefaultSettingsFileText();
  // Gives the section a known name must be in, or an empty view for a name not listed, which skips
  // the comparison below. The return type is spelled out because the literals alone would make it
  // const char*, which has no empty().
  const auto sectionOf = [](std::string_view name) -> std::string_view {
    if (name == "language" || name == "input") return "display";
    if (name == "speed" || name == "hold_on_loss") return "assist";
    if (name == "livesplit") return "speedrun";
    if (name == "record" || name == "timer" || name == "ghost" || name == "loss_bar") {
      return "records";
    }
    return "";
  };
  for (const settings::SettingRow<GameSettings>& row : GameSettingsTable().rows()) {
    const settings::SettingEntry& e = row.entry;
    EXPECT_FALSE(e.help.empty()) << e.name;
    if (!sectionOf(e.name).empty()) {
      EXPECT_EQ(e.section, sectionOf(e.name));
    }
    // Its section, up to the next one.
    const std::size_t start = text.find("\n[" + std::string(e.section) + "]\n");
    // Has to stop the test: substr throws when its start is npos.
    ASSERT_NE(start, std::string::npos) << e.name;
    // The search for the next header starts one past this one's newline, or it would find the same
    // header again. For the last section find gives npos, and substr cuts the oversized length at
    // the end of the text. The blank line before a header leaves the last entry its closing
    // newline, which the line searched for below includes.
    const std::string section = text.substr(start, text.find("\n[", start + 1) - start);
    // An entry with an empty default has no line of its own, so its note is looked for: livesplit
    // gives "\n# livesplit: ", speed gives "\nspeed = 100\n". The newlines pin the match to a
    // whole line, so "speed = 1000" would not pass for speed = 100.
    const std::string line = e.defaultText.empty() ? "\n# " + std::string(e.name) + ": "
                                                   : "\n" + std::string(e.name) + " = " +
                                                         std::string(e.defaultText) + "\n";
    EXPECT_NE(section.find(line), std::string::npos) << e.name;
  }
}

// Each of the game's entries: the value read, or the warning and the default.
TEST(GameSettings, LanguageRecordTimerAndGhost) {
  using Get = std::function<bool(const GameSettings&)>;
  // One getter per entry lets a single table mix entries. Each lambda has its own type, and
  // std::function gives them a common one.
  const Get record = [](const GameSettings& g) { return g.record; };
  const Get timer = [](const GameSettings& g) { return g.timer; };
  const Get ghost = [](const GameSettings& g) { return g.ghost; };
  // The language is an enum, so it is reduced to a bool to fit the table; the default, Japanese,
  // reads as false.
  const Get english = [](const GameSettings& g) { return g.language == Language::English; };
  const Get input = [](const GameSettings& g) { return g.input; };
  // clang-format off
  const struct {
    const char* text;
    const char* warning;  // "" when the entry reads well
    Get get;
    // After a warning this is the default, or for the repeated ghost the first value. Where a good
    // value equals the default, as with record = ON, only the missing warning shows that it was
    // accepted. The keep row has no entry of its own and just checks that ghost is unmoved.
    bool expected;
  } cases[] = {
    {"[records]\nrecord = off",   "",                                                          record, false},
    {"[records]\nrecord = ON",    "",                                                          record, true},
    {"[records]\nrecord = maybe", "s.ini:2: record must be on or off; it keeps its default",  record, true},
    {"[records]\ntimer = ON",     "",                                                          timer,  true},
    {"[records]\ntimer = off",    "",                                                          timer,  false},
    {"[records]\ntimer = 1",      "s.ini:2: timer must be on or off; it keeps its default",   timer,  false},
    {"[records]\nghost = best",   "",                                                          ghost,  true},
    {"[records]\nghost = BEST",   "",                                                          ghost,  true},
    {"[records]\nghost = off",    "",                                                          ghost,  false},
    {"[records]\nghost = on",     "s.ini:2: ghost must be best or off; it keeps its default", ghost,  false},
    {"[records]\nkeep = 5",       "s.ini:2: unknown name 'keep' in [records]",                ghost,  false},
    {"[records]\nghost = best\nghost = off",
     "s.ini:3: 'ghost' is set twice in [records]; the first one counts",                       ghost,  true},
    {"[display]\nlanguage = en", "",                                                        english, true},
    {"[display]\nlanguage = JA", "",                                                        english, false},
    {"[display]\nlanguage = fr", "s.ini:2: language must be ja or en; it keeps its default", english, false},
    {"[records]\nlanguage = en", "s.ini:2: unknown name 'language' in [records]",          english, false},
    {"[display]\ninput = on",    "",                                                        input,   true},
    {"[display]\ninput = 2",     "s.ini:2: input must be on or off; it keeps its default",  input,   false},
  };
  // clang-format on
  for (const auto& c : cases) {
    const Read read = ReadText(c.text);
    // An empty list is checked on its own so that a failure prints the first unexpected warning.
    if (*c.warning == '\0') {
      EXPECT_TRUE(read.warnings.empty()) << c.text << ": " << read.warnings.front();
    } else {
      // Compares the whole list, so a second warning for the same line fails too.
      EXPECT_EQ(read.warnings, std::vector<std::string>{c.warning}) << c.text;
    }
    EXPECT_EQ(c.get(read.settings.game), c.expected) << c.text;
  }
}

// The timer's server: off unless named; a bad address is one warning and
// the link stays off.
TEST(GameSettings, LivesplitTakesHostAndPortOrNothing) {
  // clang-format off
  const struct { const char* value; const char* expected; const char* warning; } cases[] = {
    {"127.0.0.1:16834",      "127.0.0.1:16834",      ""},
    {"  localhost:16834 ",   "localhost:16834",      ""},
    {"timer-pc.lan:9000",    "timer-pc.lan:9000",    ""},
    {"[::1]:16834",          "[::1]:16834",          ""},
    {"[fe80::1:2]:1",        "[fe80::1:2]:1",        ""},
    {"",                     "",                     ""},
    {"127.0.0.1",            "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not '127.0.0.1'; it stays off"},
    {"127.0.0.1:0",          "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not '127.0.0.1:0'; it stays off"},
    {"127.0.0.1:65536",      "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not '127.0.0.1:65536'; it stays off"},
    {"host:12ab",            "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not 'host:12ab'; it stays off"},
    {":16834",               "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not ':16834'; it stays off"},
    {"::1:16834",            "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not '::1:16834'; it stays off"},
    {"[::1:16834",           "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not '[::1:16834'; it stays off"},
    {"[]:16834",             "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not '[]:16834'; it stays off"},
    {"bad_name:16834",       "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not 'bad_name:16834'; it stays off"},
    {"-lead.example:1",      "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not '-lead.example:1'; it stays off"},
    {"a..b:1",               "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not 'a..b:1'; it stays off"},
    {"ホスト:1",             "", "livesplit must be HOST:PORT (127.0.0.1:16834, [::1]:16834) or nothing, not 'ホスト:1'; it stays off"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The value is pasted in as it stands, so the spaces around localhost:16834 reach the reader
    // and must be trimmed. The empty value leaves "livesplit = ", which is accepted without a
    // warning.
    const Read read = ReadText(std::string("[speedrun]\nlivesplit = ") + c.value);
    const std::vector<std::string> warnings =
        *c.warning == '\0' ? std::vector<std::string>{}
                           : std::vector<std::string>{std::string("s.ini:2: ") + c.warning};
    EXPECT_EQ(read.warnings, warnings) << c.value;
    EXPECT_EQ(read.settings.game.livesplit, c.expected) << c.value;
  }
  EXPECT_EQ(GameSettingsTable().Defaults().livesplit, "");
  // A choice written back reads the same.
  GameSettings chosen;
  // The brackets must survive the way back to text, since the reader refuses the same address
  // without them.
  chosen.livesplit = "[::1]:16834";
  EXPECT_EQ(GameSettingsTable().ChangeOf(chosen, &GameSettings::livesplit).value, "[::1]:16834");
}

// Speed is a list of words, not a range: 75 lies between two accepted speeds and still falls back
// to 100, and 70% is refused instead of being read as 70. Both fields are checked in every case,
// so setting one must leave the other at its default.
TEST(GameSettings, SpeedAndHoldOnLoss) {
  // clang-format off
  const struct {
    const char* text;
    const char* warning;  // "" when the entry reads well
    int speed;
    bool hold;
  } cases[] = {
    {"",                             "",                                                      100, false},
    {"[assist]\nspeed = 70",         "",                                                      70,  false},
    {"[assist]\nspeed = 50",         "",                                                      50,  false},
    {"[assist]\nspeed = 75",
     "s.ini:2: speed must be 100, 90, 80, 70, 60 or 50; it keeps its default",                100, false},
    {"[assist]\nspeed = 70%",
     "s.ini:2: speed must be 100, 90, 80, 70, 60 or 50; it keeps its default",                100, false},
    {"[assist]\nhold_on_loss = on",  "",                                                      100, true},
    {"[assist]\nhold_on_loss = yes",
     "s.ini:2: hold_on_loss must be on or off; it keeps its default",                         100, false},
    {"[records]\nspeed = 70",        "s.ini:2: unknown name 'speed' in [records]",           100, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    const Read read = ReadText(c.text);
    if (*c.warning == '\0') {
      EXPECT_TRUE(read.warnings.empty()) << c.text << ": " << read.warnings.front();
    } else {
      // The message lists the accepted speeds in the table's order, so adding a speed changes this
      // text as well.
      EXPECT_EQ(read.warnings, std::vector<std::string>{c.warning}) << c.text;
    }
    EXPECT_EQ(read.settings.game.speed, c.speed) << c.text;
    EXPECT_EQ(read.settings.game.holdOnLoss, c.hold) << c.text;
  }
}

// The loss bar: on new stages by default, a bare GameSettings{} off (the
// replay tool's), and its three words.
TEST(GameSettings, LossBar) {
  // clang-format off
  const struct {
    const char* text;
    const char* warning;
    // What the reader leaves in lossBar; for the refused word yes that is the default, NewStages.
    LossBarShown shown;
  } cases[] = {
    {"",                                "",                                   LossBarShown::NewStages},
    {"[records]\nloss_bar = on",        "",                                   LossBarShown::Always},
    {"[records]\nloss_bar = off",       "",                                   LossBarShown::Off},
    {"[records]\nloss_bar = new_stages", "",                                  LossBarShown::NewStages},
    {"[records]\nloss_bar = yes",
     "s.ini:2: loss_bar must be new_stages, on or off; it keeps its default", LossBarShown::NewStages},
  };
  // clang-format on
  for (const auto& c : cases) {
    const Read read = ReadText(c.text);
    if (*c.warning == '\0') {
      EXPECT_TRUE(read.warnings.empty()) << c.text << ": " << read.warnings.front();
    } else {
      EXPECT_EQ(read.warnings, std::vector<std::string>{c.warning}) << c.text;
    }
    // The empty text must give NewStages although a bare GameSettings{} holds Off, so a field the
    // file does not mention may not simply keep the struct's initial value.
    EXPECT_EQ(read.settings.game.lossBar, c.shown) << c.text;
  }
  // Guards the other half of that difference: code that builds a GameSettings without reading a
  // file gets no bar.
  EXPECT_EQ(GameSettings{}.lossBar, LossBarShown::Off);
}

// One file, two tables: an entry of each is read, and the kit's reader
// alone does not know the game's section.
TEST(GameSettings, TheKitsAndTheGamesEntriesShareTheFile) {
  // Each value differs from its default (volume 80, mute off, record on, timer off, ghost off), so
  // an entry that was skipped could not pass unnoticed. Mute = On and timer = ON also show that
  // case does not matter in names and words.
  const std::string text =
      "[sound]\nvolume = 0\nMute = On\n[records]\nrecord = off\ntimer = ON\nghost = best\n";
  const Read read = ReadText(text);
  EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
  EXPECT_EQ(read.settings.kit.volume, 0);
  EXPECT_TRUE(read.settings.kit.mute);
  EXPECT_FALSE(read.settings.game.record);
  EXPECT_TRUE(read.settings.game.timer);
  EXPECT_TRUE(read.settings.game.ghost);
  settings::Settings kitOnly;
  // A single target, so the reader knows the kit's sections and no others.
  const std::array<settings::SettingsTarget, 1> kit = {
      settings::SettingsTarget(settings::KitSettingsTable(), kitOnly)};
  // [records] is the fourth line of the text. The three entries below it add no warnings of their
  // own: an unknown section is reported once, at its header.
  EXPECT_EQ(settings::ReadSettings(text, "s.ini", kit),
            std::vector<std::string>{"s.ini:4: unknown section [records]"});
}

}  // namespace
}  // namespace sr
