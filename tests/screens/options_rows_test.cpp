// The options screen lists the settings rows that have a place on it, and
// the text table words each of them: a row given a place without its texts,
// or texts left for a setting the screen no longer lists, fail here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "screens/options_screen.h"
#include "settings/game_settings.h"
#include "settings/settings.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

// The screen's label column runs from 184 to the value's at 360, the value's
// to the picture's right edge.
constexpr int kLabelRoom = 360 - 184 - 8;
constexpr int kValueRoom = kScreenWidth - 360;

std::vector<const settings::SettingEntry*> ShownEntries() {
  std::vector<const settings::SettingEntry*> shown;
  const auto add = [&shown](const auto& table) {
    for (const auto& row : table.rows()) {
      if (row.entry.option.place != 0) shown.push_back(&row.entry);
    }
  };
  add(settings::KitSettingsTable());
  add(GameSettingsTable());
  return shown;
}

TEST(OptionsRows, TheScreenListsTheRowsWithAPlaceInTheirOrder) {
  const std::vector<std::string_view> expected = {
      "language", "volume", "music", "mute",         "fullscreen", "scaling",
      "timer",    "ghost",  "speed", "hold_on_loss", "motion",     "loss_bar"};
  EXPECT_EQ(OptionsScreenSettings(), expected);
  std::vector<int> places;
  for (const settings::SettingEntry* entry : ShownEntries()) places.push_back(entry->option.place);
  std::sort(places.begin(), places.end());
  EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end())
      << "two settings share a place on the options screen";
}

// Each listed setting has a label, and each value it can take reads as a text
// that fits beside it: a choice's words, a number's ends.
TEST(OptionsRows, EveryListedSettingIsWordedInBothLanguages) {
  for (const settings::SettingEntry* entry : ShownEntries()) {
    EXPECT_TRUE(entry->rule.kind == settings::SettingKind::Choice ||
                entry->rule.kind == settings::SettingKind::Number)
        << entry->name << ": the options screen steps choices and numbers only";
    std::vector<std::string> words;
    for (const settings::ChoiceWord& word : entry->rule.words) words.emplace_back(word.word);
    if (entry->rule.kind == settings::SettingKind::Number) {
      words = {std::to_string(entry->rule.min), std::to_string(entry->rule.max)};
      for (const Language lang : {Language::Japanese, Language::English}) {
        EXPECT_FALSE(SettingValueText(lang, entry->name, words[0]).empty())
            << entry->name << ": a number needs its pattern, \"" << entry->name << "=\"";
      }
    }
    for (const Language lang : {Language::Japanese, Language::English}) {
      const std::string_view label = SettingLabel(lang, entry->name);
      EXPECT_FALSE(label.empty()) << entry->name << " has no label";
      EXPECT_LE(TextWidth(label), kLabelRoom) << label;
      for (const std::string& word : words) {
        EXPECT_LE(TextWidth(SettingValueText(lang, entry->name, word)), kValueRoom) << word;
      }
    }
  }
}

TEST(OptionsRows, EveryRowOfTheSettingsWordsNamesAListedSetting) {
  const std::vector<std::string_view> listed = OptionsScreenSettings();
  for (const SettingTextRow& row : SettingTextRows()) {
    const std::string_view name = row.key.substr(0, row.key.find('='));
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << row.key;
    EXPECT_FALSE(row.japanese.empty()) << row.key;
    EXPECT_FALSE(row.english.empty()) << row.key;
  }
}

}  // namespace
}  // namespace sr
