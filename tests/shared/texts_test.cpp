#include "shared/texts.h"

#include <gtest/gtest.h>

#include "kit/sdl/text_cells.h"
#include "settings/binding_names.h"
#include "settings/settings.h"
#include "shared/player_choices.h"
#include "shared/text_layout.h"

namespace sr {
namespace {

int KitWidth(std::string_view text) {
  const std::vector<kit::TextCell> cells = kit::LayOutCells(text);
  return cells.empty() ? 0 : cells.back().x + cells.back().width;
}

// Every text is in both languages and fits the picture's width with the
// shipped key names filled in; the game measures it as the font lays it out.
TEST(Texts, EveryTextInBothLanguagesFitsAndMeasuresAsDrawn) {
  const std::string longest = "Backspace";  // the longest name of a shipped key
  for (int i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<TextId>(i);
    const TextRow& row = TextRowOf(id);
    ASSERT_EQ(row.id, id) << "row " << i << " is out of order";
    for (const Language lang : {Language::Japanese, Language::English}) {
      const std::string_view pattern = Text(lang, id);
      EXPECT_FALSE(pattern.empty()) << "text " << i;
      const std::string text = Filled(pattern, {longest, longest, longest});
      EXPECT_EQ(TextWidth(text), KitWidth(text)) << text;
      EXPECT_LE(TextWidth(text), kScreenWidth) << text;
    }
  }
}

TEST(Texts, WordsFillTheirSlotsAndNothingElse) {
  // clang-format off
  const struct { std::string_view pattern; std::string expected; } cases[] = {
    {"Press {0} to quit",  "Press Return to quit"},
    {"{1}: {0}",           "B: Return"},
    {"{2} stays",          "{2} stays"},
    {"{x} and {",          "{x} and {"},
    {"",                   ""},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Filled(c.pattern, {"Return", "B"}), c.expected);
}

TEST(Texts, CutToFitWithAMark) {
  EXPECT_EQ(FittedText("Space", 40), "Space");
  EXPECT_EQ(FittedText("Escape, P, Left Shift", 80), "Escape,...");
  EXPECT_EQ(FittedText("ジャンプ", 40), "ジ...");
  EXPECT_LE(TextWidth(FittedText("一時停止一時停止", 56)), 56);
}

// The names the game words its texts with where no player's bindings are
// known (the replay tool) are the shipped bindings' own.
TEST(Texts, ShippedNamesAreTheDefaultBindingsNames) {
  const settings::BindingNames file = settings::FileBindingNames(settings::DefaultSettings());
  const ControlNames& shipped = ShippedControlNames();
  for (std::size_t i = 0; i < kControlCount; ++i) {
    EXPECT_EQ(shipped.keys[i], file.keys[i]) << i;
    EXPECT_EQ(shipped.buttons[i], file.buttons[i]) << i;
  }
  EXPECT_TRUE(file.defaults);
}

}  // namespace
}  // namespace sr
