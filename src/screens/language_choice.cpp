/*
 * Each call moves the cursor, draws the question with both language names, and only then looks at
 * the choose key, so the language returned is the one just drawn as lit. The cursor stays in the
 * caller's LanguageChoice between calls.
 */
#include "screens/language_choice.h"

#include <array>
#include <string>

#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

struct LanguageEntry {
  TextId name;
  Language language;
};

constexpr std::array<LanguageEntry, 2> kEntries = {{
    {TextId::Japanese, Language::Japanese},
    {TextId::English, Language::English},
}};

constexpr int kQuestionY = 160, kFirstY = 220, kStep = 40, kEntryX = 288;

}  // namespace

std::optional<Language> RunLanguageChoice(kit::Kit& kit, const MenuKeys& keys,
                                          LanguageChoice& choice) {
  choice.cursor = MovedCursor(choice.cursor, keys, static_cast<int>(kEntries.size()));
  // No language is chosen yet, so every text here is looked up under English.
  DrawCentred(kit, kQuestionY, colorWhite, Text(Language::English, TextId::ChooseLanguage));
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    DrawEntry(kit, kEntryX, kFirstY + static_cast<int>(i) * kStep,
              std::string(Text(Language::English, kEntries[i].name)),
              static_cast<int>(i) == choice.cursor);
  }
  // An empty result means nothing was chosen in this call.
  if (!keys.choose) return std::nullopt;
  return kEntries[static_cast<std::size_t>(choice.cursor)].language;
}

}  // namespace sr
