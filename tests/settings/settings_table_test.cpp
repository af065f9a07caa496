// The kit's settings table: each entry at the ends of its range and just
// past them, the default file it writes, and the text a saved choice takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "settings/ini_text.h"
#include "settings/settings.h"
#include "tests/settings/settings_fixtures.h"

namespace settings {
namespace {

using Get = std::function<int(const Settings&)>;

const Get kVolume = [](const Settings& s) { return s.volume; };
const Get kDeadZone = [](const Settings& s) { return s.stickDeadZone; };
const Get kMute = [](const Settings& s) { return static_cast<int>(s.mute); };
const Get kFullscreen = [](const Settings& s) { return static_cast<int>(s.fullscreen); };
const Get kFit = [](const Settings& s) { return static_cast<int>(s.scaling == Scaling::Fit); };
const Get kWidth = [](const Settings& s) { return s.windowWidth; };
const Get kHeight = [](const Settings& s) { return s.windowHeight; };

constexpr char kVolumeWarning[] =
    "s.ini:2: volume must be a whole number from 0 to 100; it keeps its default";
constexpr char kDeadZoneWarning[] =
    "s.ini:2: stick_dead_zone must be a whole number from 0 to 32767; it keeps its default";
constexpr char kWindowWarning[] =
    "s.ini:2: window must be WIDTHxHEIGHT, at least 640x480; the game chooses its size";

// One entry's text: the value it reads as, or its warning and the default.
TEST(SettingsTable, EachEntryAtTheEndsOfItsRange) {
  // clang-format off
  const struct {
    const char* text;     // the file, one entry in its section
    const char* warning;  // "" when the entry reads well
    Get get;
    int expected;         // the value read, or the default kept
  } cases[] = {
    {"[sound]\nvolume = 0",                 "",               kVolume,     0},
    {"[sound]\nvolume = 100",               "",               kVolume,     100},
    {"[sound]\nvolume = -1",                kVolumeWarning,   kVolume,     80},
    {"[sound]\nvolume = 101",               kVolumeWarning,   kVolume,     80},
    {"[sound]\nvolume = 8O",                kVolumeWarning,   kVolume,     80},
    {"[sound]\nvolume =",                   kVolumeWarning,   kVolume,     80},
    {"[gamepad]\nstick_dead_zone = 0",      "",               kDeadZone,   0},
    {"[gamepad]\nstick_dead_zone = 32767",  "",               kDeadZone,   32767},
    {"[gamepad]\nstick_dead_zone = 32768",  kDeadZoneWarning, kDeadZone,   12000},
    {"[gamepad]\nstick_dead_zone = -1",     kDeadZoneWarning, kDeadZone,   12000},
    {"[display]\nwindow = 640x480",         "",               kWidth,      640},
    {"[display]\nwindow = 640x480",         "",               kHeight,     480},
    {"[display]\nwindow = 16384x16384",     "",               kWidth,      16384},
    {"[display]\nwindow = 16384x16384",     "",               kHeight,     16384},
    {"[display]\nwindow = 639x480",         kWindowWarning,   kWidth,      0},
    {"[display]\nwindow = 640x479",         kWindowWarning,   kHeight,     0},
    {"[display]\nwindow = 16385x480",       kWindowWarning,   kWidth,      0},
    {"[display]\nwindow = 640x16385",       kWindowWarning,   kHeight,     0},
    {"[display]\nwindow = 640X480",         kWindowWarning,   kWidth,      0},
    {"[display]\nwindow = 640x",            kWindowWarning,   kWidth,      0},
    {"[display]\nwindow = 800x600x2",       kWindowWarning,   kWidth,      0},
    {"[display]\nfullscreen = on",          "",               kFullscreen, 1},
    {"[display]\nfullscreen = OFF",         "",               kFullscreen, 0},
    {"[display]\nfullscreen = yes",
     "s.ini:2: fullscreen must be on or off; it keeps its default",   kFullscreen, 0},
    {"[sound]\nmute = On",                  "",               kMute,       1},
    {"[sound]\nmute = off",                 "",               kMute,       0},
    {"[sound]\nmute = 1",
     "s.ini:2: mute must be on or off; it keeps its default",         kMute,       0},
    {"[display]\nscaling = fit",            "",               kFit,        1},
    {"[display]\nscaling = Integer",        "",               kFit,        0},
    {"[display]\nscaling = stretch",
     "s.ini:2: scaling must be fit or integer; it keeps its default", kFit,        0},
  };
  // clang-format on
  for (const auto& c : cases) {
    const LoadedSettings l = ParseSettings(c.text, "s.ini");
    if (*c.warning == '\0') {
      EXPECT_TRUE(l.warnings.empty()) << c.text << ": " << l.warnings.front();
    } else {
      EXPECT_EQ(l.warnings, std::vector<std::string>{c.warning}) << c.text;
    }
    EXPECT_EQ(c.get(l.settings), c.expected) << c.text;
  }
}

// The file a new player gets holds every entry with a default, under the
// notes of its section; every row says what it is for.
TEST(SettingsTable, EveryRowHasHelpAndIsInTheDefaultFile) {
  const std::string text = KitDefaultText();
  for (const SettingRow<Settings>& row : KitSettingsTable().rows()) {
    const SettingEntry& e = row.entry;
    SCOPED_TRACE(std::string(e.section) + "." + std::string(e.name));
    EXPECT_FALSE(e.help.empty());
    EXPECT_EQ(e.help.find('\n'), std::string::npos);
    // Its section, up to the next one.
    const std::size_t start = text.find("\n[" + std::string(e.section) + "]\n");
    ASSERT_NE(start, std::string::npos);
    const std::string section = text.substr(start + 1, text.find("\n[", start + 1) - start);
    // An entry without a default (the window's size) is named in the notes.
    const std::string line = e.defaultText.empty() ? std::string(e.name) + " = "
                                                   : "\n" + std::string(e.name) + " = " +
                                                         std::string(e.defaultText) + "\n";
    EXPECT_NE(section.find(line), std::string::npos) << section;
    // The default reads without a problem and writes back as the same text.
    if (!e.defaultText.empty()) {
      const SettingRead read = ReadSettingText(e, e.defaultText);
      ASSERT_TRUE(read.value) << read.problem;
      EXPECT_EQ(SettingText(e, *read.value), e.defaultText);
    }
  }
}

TEST(SettingsTable, TheDefaultFileReadsBackAsTheDefaultsSilently) {
  const LoadedSettings l = ParseSettings(KitDefaultText(), "settings.ini");
  EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
  const Settings d = DefaultSettings();
  EXPECT_EQ(l.settings.keys, d.keys);
  EXPECT_EQ(l.settings.buttons, d.buttons);
  EXPECT_EQ(l.settings.stickDeadZone, 12000);
  EXPECT_EQ(l.settings.volume, 80);
  EXPECT_FALSE(l.settings.mute);
  EXPECT_FALSE(l.settings.fullscreen);
  EXPECT_EQ(l.settings.scaling, Scaling::Integer);
  EXPECT_EQ(l.settings.windowWidth, 0);
  EXPECT_EQ(l.settings.windowHeight, 0);
  EXPECT_EQ(d.stickDeadZone, 12000);
  EXPECT_EQ(d.volume, 80);
}

// What the kit saves when the player chooses, and that it reads back.
TEST(SettingsTable, AChoiceIsSavedAsTheFileWritesIt) {
  Settings chosen = DefaultSettings();
  chosen.mute = true;
  chosen.fullscreen = true;
  chosen.scaling = Scaling::Fit;
  chosen.windowWidth = 1400;
  chosen.windowHeight = 1000;
  chosen.volume = 100;
  const SettingsTable<Settings>& table = KitSettingsTable();
  const struct {
    SettingChange change;
    const char* expected;
  } cases[] = {
      {table.ChangeOf(chosen, &Settings::mute), "[sound] mute = on"},
      {table.ChangeOf(chosen, &Settings::fullscreen), "[display] fullscreen = on"},
      {table.ChangeOf(chosen, &Settings::scaling), "[display] scaling = fit"},
      {table.ChangeOf(chosen, &Settings::windowWidth), "[display] window = 1400x1000"},
      {table.ChangeOf(chosen, &Settings::windowHeight), "[display] window = 1400x1000"},
      {table.ChangeOf(chosen, &Settings::volume), "[sound] volume = 100"},
      {table.ChangeOf(chosen, &Settings::stickDeadZone), "[gamepad] stick_dead_zone = 12000"},
  };
  // Saved into an empty file, one after the other, they read back.
  std::string file;
  for (const auto& c : cases) {
    const SettingChange& change = c.change;
    EXPECT_EQ("[" + change.section + "] " + change.name + " = " + change.value, c.expected);
    file = ini::WithValue(file, change.section, change.name, change.value);
  }
  const LoadedSettings l = ParseSettings(file, "s.ini");
  EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
  EXPECT_TRUE(l.settings.mute);
  EXPECT_TRUE(l.settings.fullscreen);
  EXPECT_EQ(l.settings.scaling, Scaling::Fit);
  EXPECT_EQ(l.settings.windowWidth, 1400);
  EXPECT_EQ(l.settings.windowHeight, 1000);
  EXPECT_EQ(l.settings.volume, 100);
}

// Key and button lists write back by the names the file uses.
TEST(SettingsTable, BindingsWriteBackAsNames) {
  const LoadedSettings l = ParseSettings(
      "[keys]\njump = z, Left Shift, Keypad 4\n[gamepad]\nback = leftshoulder, x\n", "s.ini");
  ASSERT_TRUE(l.warnings.empty()) << l.warnings.front();
  const SettingsTable<Settings>& table = KitSettingsTable();
  const auto text = [&](std::string_view section, std::string_view name) {
    for (const SettingRow<Settings>& row : table.rows()) {
      if (row.entry.section == section && row.entry.name == name) {
        return SettingText(row.entry, row.field.load(l.settings));
      }
    }
    return std::string("(no row)");
  };
  EXPECT_EQ(text("keys", "jump"), "Z, Left Shift, Keypad 4");
  EXPECT_EQ(text("gamepad", "back"), "leftshoulder, x");
  EXPECT_EQ(text("keys", "pause"), "Escape, P");
}

// Key names that hold a comma bind like any other, whether the file names
// them in quotes (as the game writes them) or bare; what the game writes
// back reads as the same keys again, and old lists read as they always did.
TEST(SettingsTable, KeyNamesWithACommaBindAndWriteBack) {
  const struct {
    const char* jump;     // as the file has it
    const char* written;  // as the game writes it back; "" when it warns
    const char* warning;  // "" when it reads without one
  } cases[] = {
      {",", "\",\"", ""},
      {"\",\"", "\",\"", ""},
      {"Keypad ,", "\"Keypad ,\"", ""},
      {"\"Keypad ,\", \",\", Z", "\"Keypad ,\", \",\", Z", ""},
      {"Z, ,", "Z, \",\"", ""},
      {",, Z", "\",\", Z", ""},
      {"Keypad ,, Keypad 4", "\"Keypad ,\", Keypad 4", ""},
      {"z, Left Shift", "Z, Left Shift", ""},
      {"Z,, X", "", "unknown key name '(empty)'"},
      {"\",\" Z", "", "unknown key name '\"'"},
      {"\"Z", "", "unknown key name '\"Z'"},
      {"Z, \"\"", "", "unknown key name '(empty)'"},
  };
  const SettingsTable<Settings>& table = KitSettingsTable();
  const SettingEntry* jump = nullptr;
  for (const SettingRow<Settings>& row : table.rows()) {
    if (row.entry.section == "keys" && row.entry.name == "jump") jump = &row.entry;
  }
  ASSERT_NE(jump, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jump);
    const SettingRead read = ReadSettingText(*jump, c.jump);
    if (*c.warning != '\0') {
      EXPECT_FALSE(read.value);
      EXPECT_NE(read.problem.find(c.warning), std::string::npos) << read.problem;
      continue;
    }
    ASSERT_TRUE(read.value) << read.problem;
    const std::string written = SettingText(*jump, *read.value);
    EXPECT_EQ(written, c.written);
    const SettingRead again = ReadSettingText(*jump, written);
    ASSERT_TRUE(again.value) << again.problem;
    EXPECT_EQ(*again.value, *read.value);
  }
  // Through the whole file, as a later start reads it.
  const LoadedSettings l = ParseSettings("[keys]\njump = \"Keypad ,\", \",\"\n", "s.ini");
  EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
}

}  // namespace
}  // namespace settings
