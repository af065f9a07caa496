#include "screens/title_menu.h"

#include <cstring>

#include "shared/colors.h"

namespace sr {
namespace {

MenuEntry MakeEntry(int x, int y, const char* label, kit::Color color) {
  MenuEntry entry;
  entry.x = x;
  entry.y = y;
  std::strncpy(entry.label.data(), label, entry.label.size() - 1);
  entry.color = color;
  return entry;
}

}  // namespace

TitleMenu BuildTitleMenu() {
  TitleMenu menu;
  menu.menuEntries = {
      MakeEntry(250, 200, "ゲームスタート", colorYellow),
      MakeEntry(270, 250, "操作方法", colorWhite),
      MakeEntry(265, 300, "ゲーム終了", colorWhite),
  };
  menu.menuCursor = 0;
  return menu;
}

BlockResult RunTitleMenu(kit::Kit& kit, const Input& input, TitleMenu& menu, int imgTitle,
                         Scene& scene) {
  const bool down = Pressed(input, Key::Down);
  const bool up = Pressed(input, Key::Up);
  if (down) menu.menuCursor = (menu.menuCursor + 1) % 3;
  if (up) menu.menuCursor = (menu.menuCursor + 2) % 3;
  if (down || up) {
    for (int i = 0; i < 3; ++i) {
      menu.menuEntries[static_cast<std::size_t>(i)].color =
          i == menu.menuCursor ? colorYellow : colorWhite;
    }
  }

  kit.DrawImage(190, 80, imgTitle);
  for (const MenuEntry& entry : menu.menuEntries) {
    kit.DrawTextAt(entry.x, entry.y, entry.color, entry.label.data());
  }

  const bool enter = Pressed(input, Key::Enter);
  if (menu.menuCursor == kMenuStart && enter) scene = Scene::Playing;
  if (menu.menuCursor == kMenuHowToPlay && enter) scene = Scene::HowToPlay;
  if (menu.menuCursor == kMenuQuit && enter) return BlockResult::LeaveLoop;
  return BlockResult::Continue;
}

}  // namespace sr
