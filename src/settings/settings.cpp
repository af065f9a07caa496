/*
 * Holds the kit's defaults, ranges and help as data and builds the settings table from them. Each
 * row of kActions yields two table rows, one in [keys] and one in [gamepad]; KitRows adds the
 * stick, sound and display entries. DefaultSettings asks the table, while ActionName and
 * ActionsMayShare look straight into kActions by the action's index.
 */
#include "settings/settings.h"

#include <iterator>
#include <string>

namespace settings {
namespace {

// The picture at 1x at the least; larger than any screen at the most.
constexpr SettingSize kSmallestWindow{640, 480};
constexpr SettingSize kLargestWindow{16384, 16384};

// A row's place in kActions is its action's index, and the same index picks its list in
// Settings::keys and Settings::buttons. A row put elsewhere would give its action another's name
// and keys.
struct ActionRow {
  std::string_view name;
  // Written as a line of the file would be: "Escape, P" reads as two codes. One unknown name
  // spoils the whole text, and DefaultValue then gives an empty list without a warning.
  std::string_view keys;     // default keys, by the names the file uses
  std::string_view buttons;  // default pad buttons
  std::string_view sharesWith;
  // A default key or button of this action goes to any other line that
  // binds it, rather than that line falling back: a file that never names
  // retry or options plays as it reads, and the game plays on without them.
  bool defaultGivesWay;
  // Completes the help text begun in BindingRows, so it must read on from there: "the keys of the
  // action that walks left".
  std::string_view does;
};

// clang-format off
constexpr ActionRow kActions[kActionCount] = {
  // name     keys          buttons     may share   gives way  what it does
  {"left",    "Left",       "dpleft",   "",         false,     "walks left"},
  {"right",   "Right",      "dpright",  "",         false,     "walks right"},
  {"up",      "Up",         "dpup",     "",         false,     "moves the menu's highlight up"},
  {"down",    "Down",       "dpdown",   "",         false,     "moves the menu's highlight down"},
  {"jump",    "Space",      "a",        "",         false,     "jumps; held, keeps bouncing"},
  {"confirm", "Return",     "start",    "pause",    false,     "chooses in the menu and after a round"},
  {"back",    "Backspace",  "b, back",  "options",  false,     "leaves the instructions, or a paused round"},
  {"retry",   "R",          "y",        "",         true,      "starts a fresh round at once"},
  {"pause",   "Escape, P",  "start",    "confirm",  false,     "pauses and resumes play"},
  {"options", "Tab",        "back",     "back",     true,      "opens the options from the title menu"},
  {"stages",  "S",          "rightshoulder", "",    true,      "opens the stage select from the title menu"},
};

// Ranges and words told here also stand in KitRows, such as 0 to 100 for volume, and nothing ties
// the two together, so change both.
std::vector<SettingSection> KitSections() {
  return {
    {"keys",
     "One or more keys per action, separated by commas. Keys are named as on a\n"
     "US keyboard and bound by their place on the keyboard, so W A S D stay\n"
     "where they are on any layout. Examples: Z, Left Shift, Keypad 4, Return.\n"
     "Empty (retry =) binds no key. Another line here may take a key from the\n"
     "defaults of retry and options, never from those of the other actions."},
    {"gamepad",
     "Buttons: a b x y back start leftshoulder rightshoulder leftstick\n"
     "rightstick dpup dpdown dpleft dpright. The left stick always walks.\n"
     "Another line here may take a button from the defaults of retry and\n"
     "options, never from those of the other actions."},
    {"sound",
     "volume: the sound effects, from 0 (silent) to 100. music: the music, from 0\n"
     "to 100. mute: on or off; M switches the sound off and on while the game\n"
     "runs and writes the choice here."},
    {"display",
     "fullscreen: on or off; F11 and Alt+Enter switch it and write the choice here.\n"
     "scaling: integer (the largest whole factor that fits, sharp, black borders)\n"
     "or fit (as large as the 4:3 shape allows, still sharp).\n"
     "The game writes window = WIDTHxHEIGHT here when the window is resized."},
  };
}
// clang-format on

SettingRule ListRule(SettingRule rule, const ActionRow& action) {
  rule.defaultGivesWay = action.defaultGivesWay;
  return rule;
}

// The key and pad rows, one per action in each of [keys] and [gamepad].
std::vector<SettingRow<Settings>> BindingRows() {
  std::vector<SettingRow<Settings>> rows;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const ActionRow& a = kActions[i];
    // The help is put together here and owned by the entry as a string; section, name and default
    // text are only views there, so they must point at text that lasts, such as literals.
    rows.push_back(ElementRow("keys", a.name, ListRule(KeyList(a.sharesWith), a), a.keys,
                              &Settings::keys, i,
                              "the keys of the action that " + std::string(a.does)));
  }
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const ActionRow& a = kActions[i];
    rows.push_back(ElementRow("gamepad", a.name, ListRule(ButtonList(a.sharesWith), a), a.buttons,
                              &Settings::buttons, i,
                              "the pad buttons of the action that " + std::string(a.does)));
  }
  return rows;
}

std::vector<SettingRow<Settings>> KitRows() {
  using S = Settings;
  // The order of the words is their order in the warning: "scaling must be fit or integer; it
  // keeps its default".
  const SettingRule scaling = Choice(
      {{"fit", static_cast<int>(Scaling::Fit)}, {"integer", static_cast<int>(Scaling::Integer)}});
  // A file's 639x480 is refused. The default has no text and becomes 0x0, which leaves the size to
  // the game and is never accepted from the file.
  const SettingRule window = Size(kSmallestWindow, kLargestWindow);
  // The pad rows end this list and the stick's row follows them, so [gamepad] stays in one piece.
  // In the rows below, {2, 10} means place 2 on the options screens and steps of 10; {4} takes the
  // default step of 1.
  std::vector<SettingRow<Settings>> rows = BindingRows();
  // clang-format off
  const SettingRow<Settings> more[] = {
    //  section    name               accepts           default    member (options place, step)
    Row("gamepad", "stick_dead_zone", Number(0, 32767), "12000",   &S::stickDeadZone,
        "how far the left stick leans, out of 32767, before it moves"),
    Row("sound",   "volume",          Number(0, 100),   "80",      &S::volume,
        "how loud the sound effects are, from 0 (silent) to 100", {2, 10}),
    Row("sound",   "music",           Number(0, 100),   "80",      &S::music,
        "how loud the music is, from 0 (silent) to 100", {3, 10}),
    Row("sound",   "mute",            OnOff(),          "off",     &S::mute,
        "no sound at all; M switches it while the game runs", {4}),
    Row("display", "fullscreen",      OnOff(),          "off",     &S::fullscreen,
        "the whole screen at the desktop's resolution; F11 and Alt+Enter switch it", {5}),
    Row("display", "scaling",         scaling,          "integer", &S::scaling,
        "integer: the largest whole factor that fits; fit: as large as 4:3 allows", {6}),
    SizeRow("display", "window",  window,           "",        &S::windowWidth, &S::windowHeight,
        "the window's size out of fullscreen, as the player last left it"),
  };
  // clang-format on
  rows.insert(rows.end(), std::begin(more), std::end(more));
  return rows;
}

}  // namespace

const SettingsTable<Settings>& KitSettingsTable() {
  static const SettingsTable<Settings> table(KitSections(), KitRows());
  return table;
}

Settings DefaultSettings() { return KitSettingsTable().Defaults(); }

std::string_view ActionName(Action action) { return kActions[Index(action)].name; }

bool ActionsMayShare(Action a, Action b) {
  // One row naming the other is enough, so the answer is the same whichever action comes first.
  return kActions[Index(a)].sharesWith == kActions[Index(b)].name ||
         kActions[Index(b)].sharesWith == kActions[Index(a)].name;
}

}  // namespace settings
