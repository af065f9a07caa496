#include "screens/options_screen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "screens/menu_list.h"
#include "settings/game_settings.h"
#include "settings/settings.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

// A setting the screen lists: its entry in the settings file, and its value
// in the choices.
struct SettingOnScreen {
  const settings::SettingEntry* entry = nullptr;
  std::function<settings::SettingValue(const Choices&)> load;
  std::function<void(Choices&, const settings::SettingValue&)> store;
};

// The screen's entries, the settings that have a place on it by their places,
// then the controls, "Practice from" and back.
enum class Entry { Setting, Controls, Practice, Back };

struct OptionRow {
  Entry entry = Entry::Setting;
  SettingOnScreen setting;
};

template <typename T>
void AddShown(const settings::SettingsTable<T>& table, T Choices::*part,
              std::vector<SettingOnScreen>& shown) {
  for (const settings::SettingRow<T>& row : table.rows()) {
    if (row.entry.option.place == 0) continue;
    const settings::SettingField<T>* field = &row.field;
    shown.push_back({&row.entry, [field, part](const Choices& c) { return field->load(c.*part); },
                     [field, part](Choices& c, const settings::SettingValue& value) {
                       field->store(c.*part, value);
                     }});
  }
}

std::vector<SettingOnScreen> ShownSettings() {
  std::vector<SettingOnScreen> shown;
  AddShown(settings::KitSettingsTable(), &Choices::kit, shown);
  AddShown(GameSettingsTable(), &Choices::game, shown);
  std::stable_sort(shown.begin(), shown.end(),
                   [](const SettingOnScreen& a, const SettingOnScreen& b) {
                     return a.entry->option.place < b.entry->option.place;
                   });
  return shown;
}

const std::vector<SettingOnScreen>& SettingsOnScreen() {
  static const std::vector<SettingOnScreen> shown = ShownSettings();
  return shown;
}

constexpr int kTitleY = 48, kFirstY = 112, kStep = 28, kHintY = 440;
// The hint keeps this much room below the last entry; more entries than fit
// at kStep close up.
constexpr int kHintGap = 16;

int EntryStep(std::size_t rows) {
  const int room = kHintY - kHintGap - kLineHeight - kFirstY;
  const int last = static_cast<int>(rows) - 1;
  return last <= 0 || last * kStep <= room ? kStep : room / last;
}
constexpr int kLabelX = 184, kValueX = 360;

// The word of a choice that stands for value; none when no word does.
const settings::ChoiceWord* WordOf(const settings::SettingRule& rule, int value) {
  for (const settings::ChoiceWord& word : rule.words) {
    if (word.value == value) return &word;
  }
  return nullptr;
}

// A choice reads as the text table words it (or fills its pattern), else as
// on or off; a number fills its pattern.
std::string ValueText(const SettingOnScreen& setting, const Choices& c) {
  const Language lang = c.game.language;
  const settings::SettingEntry& entry = *setting.entry;
  const int value = std::get<int>(setting.load(c));
  const settings::ChoiceWord* word = WordOf(entry.rule, value);
  const std::string shown = word != nullptr ? std::string(word->word) : std::to_string(value);
  std::string text = SettingValueText(lang, entry.name, shown);
  if (!text.empty()) return text;
  return std::string(Text(lang, value != 0 ? TextId::On : TextId::Off));
}

// A number moves to the next multiple of its step either way; choosing steps
// up and goes round to the lowest after the highest.
int SteppedNumber(const settings::SettingEntry& entry, int value, int step) {
  const int size = entry.option.step;
  const int lowest = entry.rule.min, highest = entry.rule.max;
  if (step == 0 && value >= highest) return lowest;
  const int up = (value / size + 1) * size;
  const int down = ((value + size - 1) / size - 1) * size;
  return std::clamp(step < 0 ? down : up, lowest, highest);
}

// A choice of two switches at any step. Of more, Left goes on to the next
// word the file lists and Right back to the one before, each stopping at the
// end; choosing goes on, and round to the first after the last (the speeds:
// Left slows, Right speeds up, choosing slows and goes round to full speed).
int SteppedChoice(const settings::SettingEntry& entry, int value, int step) {
  const std::vector<settings::ChoiceWord>& words = entry.rule.words;
  const int count = static_cast<int>(words.size());
  const auto at = std::find_if(words.begin(), words.end(),
                               [value](const settings::ChoiceWord& w) { return w.value == value; });
  const int index = at == words.end() ? 0 : static_cast<int>(at - words.begin());
  int next = 0;
  if (count == 2 || step == 0) {
    next = (index + 1) % count;
  } else {
    next = std::clamp(index - step, 0, count - 1);
  }
  return words[static_cast<std::size_t>(next)].value;
}

// The choices after stepping the setting's value; step is -1, 0 (chosen) or 1.
Choices Stepped(const SettingOnScreen& setting, Choices c, int step) {
  const settings::SettingEntry& entry = *setting.entry;
  const int value = std::get<int>(setting.load(c));
  const bool choice = entry.rule.kind == settings::SettingKind::Choice;
  setting.store(c, choice ? SteppedChoice(entry, value, step) : SteppedNumber(entry, value, step));
  return c;
}

// The rows shown: "Practice from" only where there are points to practise
// from.
std::vector<OptionRow> ShownRows(bool practice) {
  std::vector<OptionRow> rows;
  for (const SettingOnScreen& setting : SettingsOnScreen())
    rows.push_back({Entry::Setting, setting});
  rows.push_back({Entry::Controls, {}});
  if (practice) rows.push_back({Entry::Practice, {}});
  rows.push_back({Entry::Back, {}});
  return rows;
}

std::string Label(const OptionRow& row, Language lang) {
  switch (row.entry) {
    case Entry::Setting:
      return std::string(SettingLabel(lang, row.setting.entry->name));
    case Entry::Controls:
      return std::string(Text(lang, TextId::OptionControls));
    case Entry::Practice:
      return std::string(Text(lang, TextId::PracticeFrom));
    case Entry::Back:
      break;
  }
  return std::string(Text(lang, TextId::OptionBack));
}

}  // namespace

std::vector<std::string_view> OptionsScreenSettings() {
  std::vector<std::string_view> names;
  for (const SettingOnScreen& setting : SettingsOnScreen()) names.push_back(setting.entry->name);
  return names;
}

OptionsOutcome RunOptions(kit::Kit& kit, const MenuKeys& keys, bool backKey, OptionsScreen& screen,
                          PlayerChoices& choices) {
  const std::vector<OptionRow> rows = ShownRows(screen.practice);
  screen.cursor = MovedCursor(screen.cursor, keys, static_cast<int>(rows.size()));
  const OptionRow& lit = rows[static_cast<std::size_t>(screen.cursor)];

  OptionsOutcome outcome = OptionsOutcome::Stay;
  if (backKey || keys.back || (keys.choose && lit.entry == Entry::Back)) {
    outcome = OptionsOutcome::Back;
  } else if (keys.choose && lit.entry == Entry::Controls) {
    outcome = OptionsOutcome::Controls;
  } else if (keys.choose && lit.entry == Entry::Practice) {
    outcome = OptionsOutcome::Practice;
  } else if ((keys.choose || keys.left || keys.right) && lit.entry == Entry::Setting) {
    const Choices now = choices.Current();
    const Choices next = Stepped(lit.setting, now, keys.choose ? 0 : keys.left ? -1 : 1);
    if (next != now) {
      choices.Change(next);
      outcome = OptionsOutcome::Changed;
    }
  }

  const Choices shown = choices.Current();
  const Language lang = shown.game.language;
  DrawCentred(kit, kTitleY, colorWhite, Text(lang, TextId::OptionsTitle));
  const int step = EntryStep(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int y = kFirstY + static_cast<int>(i) * step;
    const std::string value =
        rows[i].entry == Entry::Setting ? ValueText(rows[i].setting, shown) : std::string();
    DrawEntry(kit, kLabelX, y, Label(rows[i], lang), kValueX, value,
              static_cast<int>(i) == screen.cursor);
  }
  const ControlNames& names = choices.Names();
  DrawCentred(
      kit, kHintY, colorWhite,
      FittedText(Text(lang, TextId::OptionsHint, {names.Keys(Control::Back)}), kScreenWidth));
  return outcome;
}

}  // namespace sr
