/*
 * Runs one pass of a scrolling list made of the given spots with Back after them. The cursor moves
 * first, the window is shifted just enough to hold it, the visible rows are drawn, and choosing is
 * handled last. Cursor and window top stay in PracticeMenu between calls.
 */
#include "screens/practice_menu.h"

#include <algorithm>
#include <string>

#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

constexpr int kTitleY = 48, kFirstY = 104, kStep = 28, kHintY = 440, kLabelX = 232;
// Shown above and below the list when it runs on past the screen.
constexpr int kMoreAboveY = kFirstY - 22, kMoreBelowY = kFirstY + kPracticeRowsShown * kStep - 4;

std::string SpotLabel(Language lang, const PracticeSpot& spot) {
  switch (spot.place) {
    case PracticePlace::Start:
      return std::string(Text(lang, TextId::PracticeStart));
    case PracticePlace::Platform1:
      return std::string(Text(lang, TextId::PracticePlatform1));
    case PracticePlace::Platform2:
      return std::string(Text(lang, TextId::PracticePlatform2));
    case PracticePlace::FinalStretch:
      return std::string(Text(lang, TextId::PracticeFinalStretch));
    // The best run's label needs its seconds filled in, so it is built after the switch.
    case PracticePlace::BestRun:
      break;
  }
  return Text(lang, TextId::PracticeBestRun, {std::to_string(spot.seconds)});
}

}  // namespace

PracticeMenuOutcome RunPracticeMenu(kit::Kit& kit, const MenuKeys& keys, bool backKey,
                                    PracticeMenu& menu, std::span<const PracticeSpot> spots,
                                    const Wording& words) {
  const Language lang = words.language;
  // With no spots there is still one row, so MovedCursor never takes a remainder by zero.
  const int rows = static_cast<int>(spots.size()) + 1;  // and Back
  menu.cursor = MovedCursor(menu.cursor, keys, rows);
  // The top moves only when the cursor would fall outside the window: with the cursor at 12 it
  // must lie from 2 to 12, so a top of 0 becomes 2. Wrapping from Back to the first entry brings
  // it to 0.
  menu.top = std::clamp(menu.top, std::max(0, menu.cursor - kPracticeRowsShown + 1), menu.cursor);

  DrawCentred(kit, kTitleY, colorWhite, Text(lang, TextId::PracticeTitle));
  const int last = std::min(rows, menu.top + kPracticeRowsShown);
  for (int row = menu.top; row < last; ++row) {
    const int y = kFirstY + (row - menu.top) * kStep;
    // Back has no spot behind it, so its row must be told apart before spots is indexed.
    const bool back = row == rows - 1;
    const std::string label = back ? std::string(Text(lang, TextId::OptionBack))
                                   : SpotLabel(lang, spots[static_cast<std::size_t>(row)]);
    DrawEntry(kit, kLabelX, y, label, row == menu.cursor);
  }
  if (menu.top > 0) DrawCentred(kit, kMoreAboveY, colorWhite, "^");
  if (last < rows) DrawCentred(kit, kMoreBelowY, colorWhite, "v");
  const std::string back = BoundText(*words.names, Control::Back, lang);
  DrawCentred(kit, kHintY, colorWhite,
              FittedText(Text(lang, TextId::PracticeHint, {back}), kScreenWidth));

  PracticeMenuOutcome outcome;
  if (backKey || keys.back || (keys.choose && menu.cursor == rows - 1)) {
    outcome.back = true;
  } else if (keys.choose) {
    // The Back row was handled above, so this index always falls within spots.
    outcome.chosen = static_cast<std::size_t>(menu.cursor);
  }
  return outcome;
}

}  // namespace sr
