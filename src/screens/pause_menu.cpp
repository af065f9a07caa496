#include "screens/pause_menu.h"

#include <array>
#include <string>

#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

struct PauseEntry {
  TextId label;
  PauseChoice choice;
};

constexpr std::array<PauseEntry, 5> kEntries = {{
    {TextId::PauseResume, PauseChoice::Resume},
    {TextId::PauseRestart, PauseChoice::Restart},
    {TextId::PauseOptions, PauseChoice::Options},
    {TextId::PauseTitle, PauseChoice::Title},
    {TextId::PracticeFrom, PauseChoice::Practice},
}};

// A black box in the middle of the picture; the round shows around it.
// It ends above the ground's top (352), so a standing hero stays whole.
constexpr int kBoxLeft = 100, kBoxTop = 120, kBoxRight = 540, kBoxBottom = 344;
constexpr int kTitleY = 136, kFirstEntryY = 176, kEntryStep = 28, kHintY = 300, kLineGap = 20;
constexpr int kEntryX = 260, kFrame = 2;
constexpr int kHintRoom = kBoxRight - kBoxLeft - 16;
// With the fifth entry the title and the entries close up, so that the
// hints keep a line's gap below the last one and the box its size.
constexpr int kFifthTitleY = 128, kFifthFirstEntryY = 160, kFifthEntryStep = 26;

}  // namespace

PauseChoice RunPauseMenu(kit::Kit& kit, const MenuKeys& keys, bool pauseKey, PauseMenu& menu,
                         const Wording& words) {
  const std::size_t entries = menu.practice ? kEntries.size() : kEntries.size() - 1;
  menu.cursor = MovedCursor(menu.cursor, keys, static_cast<int>(entries));
  const int titleY = menu.practice ? kFifthTitleY : kTitleY;
  const int firstEntryY = menu.practice ? kFifthFirstEntryY : kFirstEntryY;
  const int entryStep = menu.practice ? kFifthEntryStep : kEntryStep;

  const Language lang = words.language;
  // A grey frame tells the box from the stage's black sky.
  kit.DrawFilledBox(kBoxLeft - kFrame, kBoxTop - kFrame, kBoxRight + kFrame, kBoxBottom + kFrame,
                    kit::MakeColor(128, 128, 128));
  kit.DrawFilledBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kit::MakeColor(0, 0, 0));
  DrawCentred(kit, titleY, colorWhite, Text(lang, TextId::Pause));
  for (std::size_t i = 0; i < entries; ++i) {
    const int y = firstEntryY + static_cast<int>(i) * entryStep;
    DrawEntry(kit, kEntryX, y, std::string(Text(lang, kEntries[i].label)),
              static_cast<int>(i) == menu.cursor);
  }
  const std::string resume = BoundText(*words.names, Control::Pause, lang);
  const std::string leave = BoundText(*words.names, Control::Back, lang);
  DrawCentred(kit, kHintY, colorWhite,
              FittedText(Text(lang, TextId::PauseResumeHint, {resume}), kHintRoom));
  DrawCentred(kit, kHintY + kLineGap, colorWhite,
              FittedText(Text(lang, TextId::PauseLeaveHint, {leave}), kHintRoom));

  if (pauseKey) return PauseChoice::Resume;
  if (keys.back) return PauseChoice::Title;
  if (keys.choose) return kEntries[static_cast<std::size_t>(menu.cursor)].choice;
  return PauseChoice::None;
}

}  // namespace sr
