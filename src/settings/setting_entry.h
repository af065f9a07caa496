// One entry of the settings file, apart from the struct it fills: where it
// sits, what it accepts, its default and what it is for. Reading an entry's
// text (with the warning for a bad one) and writing a value back as text
// both follow from what it accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace settings {

// What an entry's text stands for.
enum class SettingKind {
  Choice,      // one word out of a few: on or off, fit or integer
  Number,      // a whole number in a range
  KeyList,     // keys by their names, separated by commas; nothing for none
  ButtonList,  // pad buttons by their names, separated by commas; nothing for none
  Size,        // a window's WIDTHxHEIGHT; none means the game chooses
  Address,     // HOST:PORT (base/host_port.h); nothing for none
};

struct SettingSize {
  int width = 0;
  int height = 0;
  bool operator==(const SettingSize&) const = default;
};

// An entry's value: the number a choice or number stands for, the codes of
// a key or button list, a size, or an address as the file writes it.
using SettingValue = std::variant<int, std::vector<int>, SettingSize, std::string>;

struct ChoiceWord {
  std::string_view word;  // lower case; the file may use either case
  int value;
};

// What an entry accepts; made by the functions below.
struct SettingRule {
  SettingKind kind = SettingKind::Number;
  std::vector<ChoiceWord> words;  // Choice, in the order a warning names them
  int min = 0;                    // Number
  int max = 0;                    // Number
  SettingSize smallest;           // Size
  SettingSize largest;            // Size
  // KeyList, ButtonList: the one entry of the same section that may hold the
  // same key, because the two never act on the same screen.
  std::string_view sharesWith;
  // KeyList, ButtonList: while the file leaves the entry at its default, a
  // line of the same section that takes one of its codes takes it from it.
  bool defaultGivesWay = false;
};

// "on" (1) or "off" (0).
SettingRule OnOff();
SettingRule Choice(std::vector<ChoiceWord> words);
SettingRule Number(int min, int max);
SettingRule KeyList(std::string_view sharesWith = {});
SettingRule ButtonList(std::string_view sharesWith = {});
SettingRule Size(SettingSize smallest, SettingSize largest);
SettingRule Address();

// Where the options screens show an entry: its place among the entries they
// list (0: not shown), and for a number how far Left and Right step it.
struct SettingOption {
  int place = 0;
  int step = 1;
};

struct SettingEntry {
  std::string_view section;
  std::string_view name;
  SettingRule rule;
  // As the default file writes it; "" when the file leaves the entry out,
  // and its value is none (0, no codes, 0x0).
  std::string_view defaultText;
  std::string help;  // one line: what the entry does
  SettingOption option;
  // The default file's comment lines for the entry, one per '\n', after
  // its section's own notes; none for most of the kit's.
  std::string_view notes;
};

struct SettingRead {
  std::optional<SettingValue> value;
  // When there is no value: what is wrong and what the game does instead,
  // for the warning that names the file and line before it.
  std::string problem;
};

// The value that text (as written after "name =") stands for, or why none.
SettingRead ReadSettingText(const SettingEntry& entry, std::string_view text);

// The text that reads back as value, as the game writes it into the file.
std::string SettingText(const SettingEntry& entry, const SettingValue& value);

// The entry's default value.
SettingValue DefaultValue(const SettingEntry& entry);

}  // namespace settings
