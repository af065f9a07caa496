/*
 * Describes the settings file as a table of sections with their explanations and rows that tie a
 * name to what it accepts, its default and the member of Settings it fills. The key and pad rows
 * are generated from kActions; the others are written out in KitRows. KitSettingsTable joins
 * sections and rows into one shared table, and DefaultSettings takes its values from there.
 */
#include "kit/player/settings/settings.h"

#include <iterator>
#include <string>

namespace kit {
namespace {

// The picture at 1x at the least; larger than any screen at the most.
constexpr SettingSize kSmallestWindow{640, 480};
constexpr SettingSize kLargestWindow{16384, 16384};

struct ActionRow {
  std::string_view name;
  std::string_view keys;     // default keys, by the names the file uses
  std::string_view buttons;  // default pad buttons
  // Actions that share a default name each other here: confirm and pause both have start, back and
  // options both have back. The same entry goes to KeyList and ButtonList.
  std::string_view sharesWith;
  // Placed after "the keys that " and "the pad buttons that ", so it starts with a verb and has no
  // full stop.
  std::string_view does;
};

// clang-format off
constexpr ActionRow kActions[kActionCount] = {
  // name     keys          buttons     may share   what it does
  {"left",    "Left",       "dpleft",   "",         "walks left"},
  {"right",   "Right",      "dpright",  "",         "walks right"},
  {"up",      "Up",         "dpup",     "",         "moves the menu's highlight up"},
  {"down",    "Down",       "dpdown",   "",         "moves the menu's highlight down"},
  {"jump",    "Space",      "a",        "",         "jumps; held, keeps bouncing"},
  {"confirm", "Return",     "start",    "pause",    "chooses in the menu and after a round"},
  {"back",    "Backspace",  "b, back",  "options",  "leaves the instructions, or a paused round"},
  {"retry",   "R",          "y",        "",         "starts a fresh round at once"},
  {"pause",   "Escape, P",  "start",    "confirm",  "pauses and resumes play"},
  {"options", "Tab",        "back",     "back",     "opens the options from the title menu"},
};

// These texts repeat limits and words from the rows in KitRows, such as 0 to 100 for volume, so a
// change there needs one here too.
std::vector<SettingSection> KitSections() {
  return {
    {"keys",
     "One or more keys per action, separated by commas. Keys are named as on a\n"
     "US keyboard and bound by their place on the keyboard, so W A S D stay\n"
     "where they are on any layout. Examples: Z, Left Shift, Keypad 4, Return."},
    {"gamepad",
     "Buttons: a b x y back start leftshoulder rightshoulder leftstick\n"
     "rightstick dpup dpdown dpleft dpright. The left stick always walks."},
    {"sound",
     "volume: from 0 (silent) to 100. mute: on or off; M switches the sound off\n"
     "and on while the game runs and writes the choice here."},
    {"display",
     "fullscreen: on or off; F11 and Alt+Enter switch it and write the choice here.\n"
     "scaling: integer (the largest whole factor that fits, sharp, black borders)\n"
     "or fit (as large as the 4:3 shape allows, still sharp).\n"
     "The game writes window = WIDTHxHEIGHT here when the window is resized."},
  };
}
// clang-format on

// The key and pad rows, one per action in each of [keys] and [gamepad].
std::vector<SettingRow<Settings>> BindingRows() {
  // Index i picks both the row of kActions and the element of Settings::keys or Settings::buttons,
  // so an action's place in the table decides which bindings it fills.
  std::vector<SettingRow<Settings>> rows;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const ActionRow& a = kActions[i];
    rows.push_back(ElementRow("keys", a.name, KeyList(a.sharesWith), a.keys, &Settings::keys, i,
                              "the keys that " + std::string(a.does)));
  }
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const ActionRow& a = kActions[i];
    rows.push_back(ElementRow("gamepad", a.name, ButtonList(a.sharesWith), a.buttons,
                              &Settings::buttons, i,
                              "the pad buttons that " + std::string(a.does)));
  }
  return rows;
}

std::vector<SettingRow<Settings>> KitRows() {
  using S = Settings;
  // Ties the file's words to the enum's values by name, so reordering Scaling does not change what
  // a file means.
  const SettingRule scaling = Choice(
      {{"fit", static_cast<int>(Scaling::Fit)}, {"integer", static_cast<int>(Scaling::Integer)}});
  const SettingRule window = Size(kSmallestWindow, kLargestWindow);
  // The bindings end with the pad rows, so stick_dead_zone joins the other [gamepad] rows without
  // a gap.
  std::vector<SettingRow<Settings>> rows = BindingRows();
  // clang-format off
  const SettingRow<Settings> more[] = {
    //  section    name               accepts           default    member
    Row("gamepad", "stick_dead_zone", Number(0, 32767), "12000",   &S::stickDeadZone,
        "how far the left stick leans, out of 32767, before it moves"),
    Row("sound",   "volume",          Number(0, 100),   "80",      &S::volume,
        "how loud the sound effects are, from 0 (silent) to 100"),
    Row("sound",   "mute",            OnOff(),          "off",     &S::mute,
        "no sound at all; M switches it while the game runs"),
    Row("display", "fullscreen",      OnOff(),          "off",     &S::fullscreen,
        "the whole screen at the desktop's resolution; F11 and Alt+Enter switch it"),
    Row("display", "scaling",         scaling,          "integer", &S::scaling,
        "integer: the largest whole factor that fits; fit: as large as 4:3 allows"),
    SizeRow("display", "window",  window,           "",        &S::windowWidth, &S::windowHeight,
        "the window's size out of fullscreen, as the player last left it"),
  };
  // clang-format on
  rows.insert(rows.end(), std::begin(more), std::end(more));
  return rows;
}

}  // namespace

const SettingsTable<Settings>& KitSettingsTable() {
  // Built on the first call, by one thread even if several arrive together, and kept until the
  // program ends, so the reference stays valid.
  static const SettingsTable<Settings> table(KitSections(), KitRows());
  return table;
}

// A plain Settings has empty key and button lists; the default bindings exist only in the table.
// Values such as volume 80 stand both there and in the struct, and need changing together.
Settings DefaultSettings() { return KitSettingsTable().Defaults(); }

std::string_view ActionName(Action action) {
  // The action's number is used as the index with no range check, so it must lie below
  // kActionCount.
  return kActions[static_cast<std::size_t>(action)].name;
}

}  // namespace kit
