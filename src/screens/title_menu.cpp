/*
 * Keeps three entries as ready-made text, place and colour, and draws them on every call of
 * RunTitleMenu. The colours carry the highlight from pass to pass: they are rewritten only when Up
 * or Down is pressed, and a change of language copies them over. Enter is read after the move and
 * the drawing, so it acts on the entry lit in that pass, by setting the scene or, for Quit, by
 * returning LeaveLoop.
 */
#include "screens/title_menu.h"

#include <cstring>

#include "screens/entry_spots.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

struct EntryPlace {
  int japaneseX;
  int y;
  TextId label;
};

// clang-format off
constexpr EntryPlace kEntries[3] = {
  // x (Japanese)  y    label
  {250,            200, TextId::MenuStart},
  {270,            250, TextId::MenuHowToPlay},
  {265,            300, TextId::MenuQuit},
};
// clang-format on

// The marker's left edge, this far left of the lit entry's.
constexpr int kMarkerGap = 24;

MenuEntry MakeEntry(const EntryPlace& place, Language language, kit::Color color) {
  const std::string_view label = Text(language, place.label);
  MenuEntry entry;
  entry.x = language == Language::English ? CentredX(label) : place.japaneseX;
  entry.y = place.y;
  // The array starts zeroed and at most 127 bytes are copied, so the last byte stays the
  // terminator however long the label is. The std::string supplies the terminator that a
  // string_view need not have.
  std::strncpy(entry.label.data(), std::string(label).c_str(), entry.label.size() - 1);
  entry.color = color;
  return entry;
}

}  // namespace

// One index ties kEntries, menuEntries and MenuIndex together, so the three must keep the same
// order.
TitleMenu BuildTitleMenu(Language language) {
  TitleMenu menu;
  for (std::size_t i = 0; i < menu.menuEntries.size(); ++i) {
    menu.menuEntries[i] = MakeEntry(kEntries[i], language, i == 0 ? colorYellow : colorWhite);
  }
  menu.menuCursor = 0;
  menu.language = language;
  return menu;
}

void ChangeMenuLanguage(TitleMenu& menu, Language language) {
  for (std::size_t i = 0; i < menu.menuEntries.size(); ++i) {
    menu.menuEntries[i] = MakeEntry(kEntries[i], language, menu.menuEntries[i].color);
  }
  menu.language = language;
}

BlockResult RunTitleMenu(kit::Kit& kit, const Input& input, TitleMenu& menu, int imgTitle,
                         Scene& scene) {
  const bool down = Pressed(input, Key::Down);
  const bool up = Pressed(input, Key::Up);
  if (down) menu.menuCursor = (menu.menuCursor + 1) % 3;
  // Adding 2 is one step back modulo 3 without going negative: 0 becomes 2, and 2 becomes 1. Both
  // keys in one pass add 3 and leave the cursor where it was.
  if (up) menu.menuCursor = (menu.menuCursor + 2) % 3;
  if (down || up) {
    for (int i = 0; i < 3; ++i) {
      menu.menuEntries[static_cast<std::size_t>(i)].color =
          i == menu.menuCursor ? colorYellow : colorWhite;
    }
  }

  kit.DrawImage(190, 80, imgTitle);
  for (std::size_t i = 0; i < menu.menuEntries.size(); ++i) {
    const MenuEntry& entry = menu.menuEntries[i];
    kit.DrawTextAt(entry.x, entry.y, entry.color, entry.label.data());
    NoteEntry(entry.x, entry.y, entry.label.data(), static_cast<int>(i) == menu.menuCursor);
  }
  if (menu.language == Language::English) {
    const MenuEntry& lit = menu.menuEntries[static_cast<std::size_t>(menu.menuCursor)];
    const std::string marker(Text(menu.language, TextId::MenuMarker));
    kit.DrawTextAt(lit.x - kMarkerGap, lit.y, colorYellow, marker.c_str());
  }

  const bool enter = Pressed(input, Key::Enter);
  if (menu.menuCursor == kMenuStart && enter) scene = Scene::Playing;
  if (menu.menuCursor == kMenuHowToPlay && enter) scene = Scene::HowToPlay;
  if (menu.menuCursor == kMenuQuit && enter) return BlockResult::LeaveLoop;
  return BlockResult::Continue;
}

}  // namespace sr
