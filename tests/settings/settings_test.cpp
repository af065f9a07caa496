/*
 * Pins how settings text turns into bindings, sound values and warnings, and how the file holding
 * it is read, created and saved without losing what the player wrote. The tests run from the
 * inside out: splitting text into lines and changing one value in it, parsing whole texts, working
 * on real files under the fixture's dir_, and last finding the folder. Parsing is judged against
 * DefaultSettings(), because a rejected entry must leave its default standing. The file tests
 * first put their input on disk, then call one function, then read the bytes back. Warning texts
 * and their line numbers are part of what is pinned, so rewording a message means changing the
 * tables here.
 */
#include "settings/settings.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/safe_file.h"
#include "settings/ini_text.h"
#include "settings/settings_file.h"
#include "settings/settings_reader.h"
#include "tests/settings/settings_fixtures.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

// Section and entry names come out in lower case ("[Keys]" gives "keys", "Jump" gives "jump"),
// while values keep their case.
TEST(IniText, ClassifiesLines) {
  // The byte-order mark has to be skipped, or the first line would not start with '#' and would
  // not count as a comment. In "Left Shift   # trailing" the hash starts a comment, but the one
  // that ends "Keypad #" belongs to the value, since it names a key. The row of x is one byte over
  // the limit, the shortest line that is too long.
  const std::string text =
      "\xEF\xBB\xBF# comment\r\n"
      "[Keys]\n"
      "  Jump = Z, Left Shift   # trailing\n"
      "pause = Keypad #\n"
      "empty =\n"
      "no equals sign\n"
      "= no name\n"
      "[]\n"
      "bad \xFF byte = 1\n"
      "nul \x01 = 1\n" +
      std::string(ini::kMaxLineBytes + 1, 'x') +
      "\n"
      "last = 1";  // no final line break
  const auto lines = ini::ReadLines(text);
  using K = ini::Line::Kind;
  // One row for each line of the text, in order. A bad line leaves name and value empty but still
  // reports the section it stands in, and "[]" does not end that section: "last" after it is still
  // in keys.
  const struct {
    K kind;
    const char* section;
    const char* name;
    const char* value;
  } expected[] = {
      {K::Comment, "", "", ""},
      {K::Section, "keys", "", ""},
      {K::Entry, "keys", "jump", "Z, Left Shift"},
      {K::Entry, "keys", "pause", "Keypad #"},
      {K::Entry, "keys", "empty", ""},
      {K::Bad, "keys", "", ""},
      {K::Bad, "keys", "", ""},
      {K::Bad, "keys", "", ""},
      {K::Bad, "keys", "", ""},
      {K::Bad, "keys", "", ""},
      {K::Bad, "keys", "", ""},
      {K::Entry, "keys", "last", "1"},
  };
  // The loop indexes expected by the same i, so a different count has to stop the test here.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    // Numbers start at 1 and bad lines are counted too, which lets a warning point at the line the
    // player sees in an editor.
    EXPECT_EQ(lines[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(lines[i].kind, expected[i].kind);
    EXPECT_EQ(lines[i].section, expected[i].section);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_EQ(lines[i].value, expected[i].value);
    // A bad line must bring its own reason along; the wording is pinned further down, through the
    // parser's warnings.
    if (lines[i].kind == K::Bad) {
      EXPECT_FALSE(lines[i].problem.empty());
    }
  }
}

// The edit works on the text itself instead of writing parsed values out again, so whatever the
// parser cannot read survives a save.
TEST(IniText, WithValueChangesOneLineAndKeepsTheRest) {
  // The rewritten entry gets a uniform shape: "fullscreen=" becomes "fullscreen = on", and the two
  // spaces before a trailing comment become one. A new entry goes after the last filled line of
  // its section, ahead of the blank line that parts it from the next. A new section is set off by
  // a blank line, except in an empty file, and an unfinished last line is ended first. Of two
  // equal names the first is changed, because that is the one the parser counts.
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"replaced in place, comment and indent kept",
       "# mine\n[display]\n  fullscreen = off  # F11 too\nfoo = bar\n",
       "# mine\n[display]\n  fullscreen = on # F11 too\nfoo = bar\n"},
      {"added at the end of its section", "[display]\nscaling = fit\n\n[keys]\njump = Z\n",
       "[display]\nscaling = fit\nfullscreen = on\n\n[keys]\njump = Z\n"},
      {"a new section at the end", "[keys]\njump = Z",
       "[keys]\njump = Z\n\n[display]\nfullscreen = on\n"},
      {"an empty file", "", "[display]\nfullscreen = on\n"},
      {"CRLF and the byte-order mark kept", "\xEF\xBB\xBF[display]\r\nfullscreen = off\r\n",
       "\xEF\xBB\xBF[display]\r\nfullscreen = on\r\n"},
      {"bad and unknown lines kept byte for byte",
       "[display]\n\xFF\xFE junk\nwhatever = 3\nfullscreen=\n",
       "[display]\n\xFF\xFE junk\nwhatever = 3\nfullscreen = on\n"},
      {"only the first of two entries", "[display]\nfullscreen = off\nfullscreen = off\n",
       "[display]\nfullscreen = on\nfullscreen = off\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini::WithValue(c.before, "display", "fullscreen", "on"), c.after) << c.name;
  }
}

// The expected keys are spelled out one by one, so a changed default has to be changed here on
// purpose.
TEST(Settings, DefaultsAreTheGamesKeys) {
  const Settings s = DefaultSettings();
  const auto at = [&](Action a) { return s.keys[static_cast<std::size_t>(a)]; };
  EXPECT_EQ(at(Action::Left), Keys({SDL_SCANCODE_LEFT}));
  EXPECT_EQ(at(Action::Right), Keys({SDL_SCANCODE_RIGHT}));
  EXPECT_EQ(at(Action::Up), Keys({SDL_SCANCODE_UP}));
  EXPECT_EQ(at(Action::Down), Keys({SDL_SCANCODE_DOWN}));
  EXPECT_EQ(at(Action::Jump), Keys({SDL_SCANCODE_SPACE}));
  EXPECT_EQ(at(Action::Confirm), Keys({SDL_SCANCODE_RETURN}));
  EXPECT_EQ(at(Action::Back), Keys({SDL_SCANCODE_BACKSPACE}));
  EXPECT_EQ(at(Action::Pause), Keys({SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}));
  // Buttons are spelled out for jump and back; the others are covered by comparing the written
  // file with the defaults below.
  const auto button = [&](Action a) { return s.buttons[static_cast<std::size_t>(a)]; };
  EXPECT_EQ(button(Action::Jump), std::vector<int>{SDL_CONTROLLER_BUTTON_A});
  EXPECT_EQ(button(Action::Back),
            (std::vector<int>{SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}));
  // The file written for a new player reads back as the defaults, silently.
  const LoadedSettings written = ParseSettings(KitDefaultText(), "settings.ini");
  // No warnings means that each name in the default text is known and that no two of its bindings
  // clash.
  EXPECT_TRUE(written.warnings.empty());
  EXPECT_EQ(written.settings.keys, s.keys);
  EXPECT_EQ(written.settings.buttons, s.buttons);
  EXPECT_EQ(written.settings.stickDeadZone, s.stickDeadZone);
  // The numbers are written out instead of taken from s, so text and defaults cannot drift to
  // another value together.
  EXPECT_EQ(written.settings.volume, 80);
  EXPECT_EQ(written.settings.music, 80);
  EXPECT_FALSE(written.settings.mute);
}

// Names of keys, buttons, actions and switches are matched without regard to case: "z", "LEFT" and
// "On" are all accepted. The zeros for dead zone and volume are the lowest values allowed and must
// not be mistaken for unset.
TEST(Settings, GoodBindings) {
  const LoadedSettings l = ParseSettings(
      "[keys]\njump = z, Keypad 0\nLEFT = Right\nright = left\n"
      "[gamepad]\njump = x\nstick_dead_zone = 0\n"
      "[sound]\nvolume = 0\nmusic = 35\nMute = On\n",
      "s.ini");
  // The streamed part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
  const auto& keys = l.settings.keys;
  // A line replaces the whole default list: Space no longer jumps.
  EXPECT_EQ(keys[static_cast<std::size_t>(Action::Jump)],
            Keys({SDL_SCANCODE_Z, SDL_SCANCODE_KP_0}));
  // Swapping two keys is no clash.
  EXPECT_EQ(keys[static_cast<std::size_t>(Action::Left)], Keys({SDL_SCANCODE_RIGHT}));
  // When "LEFT = Right" is read, Right is still the default of right, and the next line frees it.
  // Clashes can therefore be judged only after the whole file has been read.
  EXPECT_EQ(keys[static_cast<std::size_t>(Action::Right)], Keys({SDL_SCANCODE_LEFT}));
  // The same name in [keys] and [gamepad] sets two separate bindings.
  EXPECT_EQ(l.settings.buttons[static_cast<std::size_t>(Action::Jump)],
            std::vector<int>{SDL_CONTROLLER_BUTTON_X});
  EXPECT_EQ(l.settings.stickDeadZone, 0);
  EXPECT_EQ(l.settings.volume, 0);
  EXPECT_EQ(l.settings.music, 35);
  EXPECT_TRUE(l.settings.mute);
}

// Every bad entry is one warning naming file and line; the entry keeps its
// default and the rest of the file still counts.
TEST(Settings, BadEntriesWarnAndFallBack) {
  const struct {
    const char* name;
    std::string text;
    std::string warning;  // expected, from the start
    Action action;        // whose binding must be the default afterwards
  } cases[] = {
      {"unknown section", "[music]\nvolume = 3\n", "s.ini:1: unknown section [music]",
       Action::Jump},
      {"unknown name", "[keys]\nfire = Z\n", "s.ini:2: unknown name 'fire' in [keys]",
       Action::Jump},
      {"unknown key name", "[keys]\njump = Spcae\n",
       "s.ini:2: unknown key name 'Spcae'; jump keeps its default", Action::Jump},
      {"empty list item", "[keys]\njump = Z,\n",
       "s.ini:2: unknown key name '(empty)'; jump keeps its default", Action::Jump},
      {"unknown button", "[gamepad]\njump = trigger\n",
       "s.ini:2: unknown button name 'trigger'; jump keeps its default", Action::Jump},
      {"key taken by a default", "[keys]\njump = Left\n",
       "s.ini:2: 'Left' is already bound to left; jump keeps its default", Action::Jump},
      {"key used twice in the file", "[keys]\nleft = A\nright = A\n",
       "s.ini:3: 'A' is already bound to left; right keeps its default", Action::Right},
      // A list names only the key that clashes, as the game writes its name.
      {"one key of a list taken", "[keys]\njump = Z, Left, X\n",
       "s.ini:2: 'Left' is already bound to left; jump keeps its default", Action::Jump},
      {"a key taken, written in lower case", "[keys]\njump = z, right\n",
       "s.ini:2: 'Right' is already bound to right; jump keeps its default", Action::Jump},
      {"one button of a list taken", "[gamepad]\njump = x, dpdown, y\n",
       "s.ini:2: 'dpdown' is already bound to down; jump keeps its default", Action::Jump},
      {"set twice", "[keys]\njump = Z\njump = X\n",
       "s.ini:3: 'jump' is set twice in [keys]; the first one counts", Action::Left},
      {"dead zone out of range", "[gamepad]\nstick_dead_zone = 40000\n",
       "s.ini:2: stick_dead_zone must be a whole number from 0 to 32767", Action::Jump},
      {"dead zone not a number", "[gamepad]\nstick_dead_zone = 1e3\n",
       "s.ini:2: stick_dead_zone must be", Action::Jump},
      {"volume out of range", "[sound]\nvolume = 101\n",
       "s.ini:2: volume must be a whole number from 0 to 100; it keeps its default", Action::Jump},
      {"volume negative", "[sound]\nvolume = -5\n", "s.ini:2: volume must be", Action::Jump},
      {"volume with a unit", "[sound]\nvolume = 50%\n", "s.ini:2: volume must be", Action::Jump},
      {"mute neither on nor off", "[sound]\nmute = yes please\n",
       "s.ini:2: mute must be on or off; it keeps its default", Action::Jump},
      {"unknown sound name", "[sound]\nloudness = off\n",
       "s.ini:2: unknown name 'loudness' in [sound]", Action::Jump},
      {"music above 100", "[sound]\nmusic = 120\n", "s.ini:2: music must be", Action::Jump},
      {"mute set twice", "[sound]\nmute = off\nmute = on\n",
       "s.ini:3: 'mute' is set twice in [sound]; the first one counts", Action::Jump},
      {"binary", std::string("[keys]\n\x00\x01\x02\xFF\n", 11),
       "s.ini:2: not text (bad UTF-8 or control characters); line ignored", Action::Jump},
      {"truncated", "[keys]\nju", "s.ini:2: expected name = value; line ignored", Action::Jump},
      {"overlong", "[keys]\njump = " + std::string(2000, 'Z') + "\n",
       "s.ini:2: line longer than 1024 bytes; line ignored", Action::Jump},
  };
  const Settings defaults = DefaultSettings();
  for (const auto& c : cases) {
    const LoadedSettings l = ParseSettings(c.text, "s.ini");
    // Exactly one warning: a bad entry must not set off a second complaint, such as a clash with
    // the default it falls back to.
    ASSERT_EQ(l.warnings.size(), 1u) << c.name;
    // Just the beginning is compared, so a row may leave out the tail of a long message.
    EXPECT_EQ(l.warnings[0].substr(0, c.warning.size()), c.warning) << c.name;
    const auto i = static_cast<std::size_t>(c.action);
    // Keys and buttons are both checked whichever section the row is about, so a bad line in one
    // cannot disturb the other.
    EXPECT_EQ(l.settings.keys[i], defaults.keys[i]) << c.name;
    EXPECT_EQ(l.settings.buttons[i], defaults.buttons[i]) << c.name;
    EXPECT_EQ(l.settings.volume, defaults.volume) << c.name;
    EXPECT_EQ(l.settings.mute, defaults.mute) << c.name;
  }
  // The pad's Start both confirms and pauses: those two never act together.
  EXPECT_TRUE(ParseSettings("[keys]\npause = Return\n", "s.ini").warnings.empty());
}

// A file that never names retry or options plays as it reads: a key or
// button of their defaults that it binds to another action goes there, and
// they go without it (one warning naming the key). Any other line that takes
// a default still falls back, as above.
TEST(Settings, RetryAndOptionsGiveTheirDefaultsWay) {
  using A = Action;
  // One expected difference from the defaults. An empty list of codes means the action is left
  // with no binding.
  struct Bound {
    Action action;
    BindingKind kind;
    std::vector<int> codes;
  };
  const auto keys = [](A a, std::initializer_list<SDL_Scancode> codes) {
    return Bound{a, BindingKind::Key, Keys(codes)};
  };
  const auto buttons = [](A a, std::vector<int> codes) {
    return Bound{a, BindingKind::Button, std::move(codes)};
  };
  const struct {
    const char* name;
    std::string text;
    // Lines that fall back to their default, with the warning above.
    std::vector<int> fallBack;
    // The warnings of defaults giving way, after those.
    std::vector<std::string> givenWay;
    std::vector<Bound> bound;  // what differs from the defaults
  } cases[] = {
      {"an older file's jump on R",
       "[keys]\njump = R\n",
       {},
       {"s.ini:2: 'R' goes to jump; retry, whose default it is, is left with none"},
       {keys(A::Jump, {SDL_SCANCODE_R}), keys(A::Retry, {})}},
      {"an older file's pause on Tab",
       "[keys]\npause = Escape, Tab\n",
       {},
       {"s.ini:2: 'Tab' goes to pause; options, whose default it is, is left with none"},
       {keys(A::Pause, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_TAB}), keys(A::Options, {})}},
      {"an older file's pad, one line of it clashing",
       "[gamepad]\njump = a, y\nconfirm = start, back\n",
       {3},
       {"s.ini:2: 'y' goes to jump; retry, whose default it is, is left with none"},
       {buttons(A::Jump, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_Y}),
        buttons(A::Retry, {})}},
      {"back may share the options key",
       "[keys]\nback = Tab\n",
       {},
       {},
       {keys(A::Back, {SDL_SCANCODE_TAB})}},
      {"jump and retry swapped",
       "[keys]\njump = R\nretry = Space\n",
       {},
       {},
       {keys(A::Jump, {SDL_SCANCODE_R}), keys(A::Retry, {SDL_SCANCODE_SPACE})}},
      {"a retry line that falls back still gives way",
       "[keys]\nretry = Left\njump = R\n",
       {2},
       {"s.ini:3: 'R' goes to jump; retry, whose default it is, is left with none"},
       {keys(A::Jump, {SDL_SCANCODE_R}), keys(A::Retry, {})}},
      {"a line of its own takes nothing from another", "[keys]\noptions = Space\n", {2}, {}, {}},
      {"nothing after = binds none",
       "[keys]\nretry =\n[gamepad]\njump =\n",
       {},
       {},
       {keys(A::Retry, {}), buttons(A::Jump, {})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadedSettings l = ParseSettings(c.text, "s.ini");
    // The two kinds of warning must add up exactly, which also keeps the indexing and the split
    // below within the list.
    ASSERT_EQ(l.warnings.size(), c.fallBack.size() + c.givenWay.size());
    for (std::size_t i = 0; i < c.fallBack.size(); ++i) {
      const std::string& warning = l.warnings[i];
      // Searching with rfind from position 0 can match only at the start, so this tests the
      // prefix.
      EXPECT_EQ(warning.rfind("s.ini:" + std::to_string(c.fallBack[i]) + ": ", 0), 0u) << warning;
      EXPECT_TRUE(warning.ends_with(" keeps its default")) << warning;
    }
    // Fallbacks come first whatever their line numbers, and the rest of the list is the defaults
    // that gave way.
    const std::vector<std::string> givenWay(l.warnings.begin() + std::ssize(c.fallBack),
                                            l.warnings.end());
    EXPECT_EQ(givenWay, c.givenWay);
    // Starting from the defaults and comparing the whole tables afterwards also catches a change
    // to an action the row does not mention.
    Settings expected = DefaultSettings();
    for (const Bound& b : c.bound) {
      (b.kind == BindingKind::Key ? expected.keys : expected.buttons)[Index(b.action)] = b.codes;
    }
    EXPECT_EQ(l.settings.keys, expected.keys);
    EXPECT_EQ(l.settings.buttons, expected.buttons);
  }
}

using SettingsFile = SettingsFolderTest;

// Loading and creating are separate steps: loading reports the file as missing, and writing
// happens on a later call. The folder "new" does not exist yet either, so the writing call has to
// make it.
TEST_F(SettingsFile, AMissingFileIsWrittenWithTheDefaults) {
  const std::string path = (dir_ / "new" / "settings.ini").string();
  Settings settings;
  const SettingsSource source = LoadSettingsFile(path, KitTargets(settings));
  EXPECT_TRUE(source.warnings.empty());
  EXPECT_TRUE(source.notes.empty());
  EXPECT_TRUE(source.missing);
  EXPECT_EQ(settings.keys, DefaultSettings().keys);
  EXPECT_FALSE(fs::exists(path));  // nothing written until asked
  EXPECT_EQ(WriteDefaultSettings(path, KitDefaultText()), "wrote default settings to " + path);
  EXPECT_EQ(Read(path), KitDefaultText());
  // A file made meanwhile is the player's: never replaced.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "# mine\n";
  // An empty message says that nothing was written.
  EXPECT_EQ(WriteDefaultSettings(path, KitDefaultText()), "");
  EXPECT_EQ(Read(path), "# mine\n");
}

TEST_F(SettingsFile, AnUnwritableFolderMeansDefaultsAndOneNote) {
  // A plain file where the folder should be: no one, root included, can
  // write under it.
  std::ofstream(dir_ / "not-a-folder") << "x";
  const fs::path path = dir_ / "not-a-folder" / "settings.ini";
  Settings settings;
  // The load result is left aside here; what counts is that the settings hold the defaults and
  // that the failed write gives the player a message.
  LoadSettingsFile(path.string(), KitTargets(settings));
  EXPECT_EQ(settings.keys, DefaultSettings().keys);
  EXPECT_NE(WriteDefaultSettings(path.string(), KitDefaultText())
                .find("played with the default settings"),
            std::string::npos);
}

TEST_F(SettingsFile, ABadFileIsNeverRewritten) {
  const fs::path path = dir_ / "settings.ini";
  const std::string bad = "[keys]\njump = Nope\n\x01\x02\n";
  std::ofstream(path, std::ios::binary) << bad;
  Settings settings;
  const SettingsSource source = LoadSettingsFile(path.string(), KitTargets(settings));
  EXPECT_EQ(source.warnings.size(), 2u);
  EXPECT_EQ(Read(path), bad);
}

TEST_F(SettingsFile, AHugeFileIsReadUpToItsLimitWithOneWarning) {
  const fs::path path = dir_ / "settings.ini";
  {
    // The inner block closes the stream, so the file is complete on disk before it is loaded. It
    // comes to about 2.6 MB, with the binding at the very start, well before the cut.
    std::ofstream out(path, std::ios::binary);
    out << "[keys]\njump = Z\n";
    for (int i = 0; i < 100000; ++i) out << "# padding padding padding\n";
  }
  Settings settings;
  const SettingsSource source = LoadSettingsFile(path.string(), KitTargets(settings));
  ASSERT_EQ(source.warnings.size(), 1u);
  EXPECT_NE(source.warnings[0].find("larger than 64 KiB"), std::string::npos);
  EXPECT_EQ(settings.keys[static_cast<std::size_t>(Action::Jump)], Keys({SDL_SCANCODE_Z}));
}

// Files are read whole up to a limit, in pieces, so that a generous limit
// costs nothing for a small file; one byte over tells that it was cut.
TEST_F(SettingsFile, FilesAreReadUpToTheirLimit) {
  // A file exactly as long as its limit is not cut: 10 bytes with limit 10 is whole, 11 is cut.
  // The pairs around 65536 test the same edge with a larger file.
  const struct {
    std::size_t size;
    std::size_t limit;
    bool cut;
  } cases[] = {
      {0, 10, false},        {9, 10, false},          {10, 10, false},
      {11, 10, true},        {200000, 300000, false}, {200000, 100000, true},
      {65536, 65536, false}, {65537, 65536, true},    {200000, 64u << 20, false},
  };
  for (const auto& c : cases) {
    const fs::path path = dir_ / "file";
    std::string contents;
    // The repeating alphabet makes a lost, doubled or misplaced piece show: 65536 is not a
    // multiple of 26, so a shift by that much changes the letters.
    for (std::size_t i = 0; i < c.size; ++i) contents += static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    const base::ReadResult read = base::ReadFileStart(path.string(), c.limit);
    // An empty file still has a text, of length 0; only then may the text be dereferenced below.
    ASSERT_TRUE(read.text) << c.size << " / " << c.limit;
    EXPECT_EQ(read.cut, c.cut) << c.size << " / " << c.limit;
    EXPECT_EQ(*read.text, contents.substr(0, c.limit)) << c.size << " / " << c.limit;
  }
  const base::ReadResult missing = base::ReadFileStart((dir_ / "none").string(), 10);
  EXPECT_FALSE(missing.text);
  EXPECT_TRUE(missing.missing);
}

// A settings file linked to where the player keeps it, before anything is
// there: the first start's file is made at the link's end, and the link
// stays a link.
TEST_F(SettingsFile, ALinkToAFileNotMadeYetStaysALink) {
  const fs::path link = dir_ / "settings.ini";
  fs::create_directories(dir_ / "dotfiles");
  // The target is relative, so it is resolved from the link's own folder, dir_, and not from the
  // working directory.
  fs::create_symlink("dotfiles/scroll-runner.ini", link);
  // The message names the path that was asked for, not the link's target.
  EXPECT_EQ(WriteDefaultSettings(link.string(), "# defaults\n"),
            "wrote default settings to " + link.string());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(dir_ / "dotfiles/scroll-runner.ini"), "# defaults\n");
  EXPECT_EQ(SaveSettings(link.string(), "", {{{"sound", "mute", "on"}}}).error, "");
  // Replacing the file at the link's own path would turn the link into a plain file, so a save has
  // to follow it first.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(dir_ / "dotfiles/scroll-runner.ini"), "# defaults\n\n[sound]\nmute = on\n");
}

TEST_F(SettingsFile, SavingKeepsThePlayersLinesAndFollowsALink) {
  const fs::path real = dir_ / "kept-elsewhere.ini";
  const fs::path link = dir_ / "settings.ini";
  std::ofstream(real, std::ios::binary) << "# my keys\n[keys]\njump = Z\n";
  fs::create_symlink(real, link);
  EXPECT_EQ(SaveSettings(link.string(), "", {{{"keys", "left", "A"}}}).error, "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real), "# my keys\n[keys]\njump = Z\nleft = A\n");
  // A finished save must leave no temporary file behind, and here link and target share the folder
  // searched.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
  }
}

TEST_F(SettingsFile, AFailedSaveLeavesTheFileAsItWas) {
  const fs::path path = dir_ / "settings.ini";
  // 100008 bytes, well over the 64 KiB that are read.
  const std::string huge = "[keys]\n" + std::string(100000, '#') + "\n";
  std::ofstream(path, std::ios::binary) << huge;
  // Rewriting it would lose its end.
  EXPECT_NE(SaveSettings(path.string(), "", {{{"keys", "left", "A"}}}).error, "");
  EXPECT_EQ(Read(path), huge);
  if (geteuid() == 0) return;  // root writes anywhere
  const std::string small = "[keys]\njump = Z\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << small;
  // Without write permission on the folder no file can be created beside the old one, though the
  // old file itself stays writable. The save must report this and not fall back to overwriting in
  // place.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NE(SaveSettings(path.string(), "", {{{"keys", "left", "A"}}}).error, "");
  EXPECT_EQ(Read(path), small);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
  // name is kept as a pointer, so it must outlive the object, as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    had_ = old != nullptr;
    setenv(name, value, 1);
  }
  // Restores the value, or removes the variable if it was not set before, since unset and empty
  // are different states.
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SettingsFolder, FollowsXdgConfigHomeThenHome) {
  ScopedEnv home("HOME", "/home/p");
  {
    ScopedEnv config("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(SettingsFolder(), "/tmp/cfg/scroll-runner/");
  }
  // An empty or relative value is passed over and HOME decides. Each round sets its own value and
  // restores the old one before the next.
  for (const char* ignored : {"", "relative/path"}) {
    ScopedEnv config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(SettingsFolder(), "/home/p/.config/scroll-runner/") << "'" << ignored << "'";
  }
}

}  // namespace
}  // namespace settings
