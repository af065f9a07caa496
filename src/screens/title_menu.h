// The title menu: logo, three entries, a highlight moved with Up and Down.
#pragma once

#include <array>

#include "kit/kit.h"
#include "settings/language.h"
#include "shared/input.h"
#include "shared/scene.h"

namespace sr {

struct MenuEntry {
  int x = 0;
  int y = 0;
  std::array<char, 128> label{};  // zero-terminated UTF-8
  kit::Color color = 0;
};

struct TitleMenu {
  std::array<MenuEntry, 3> menuEntries{};
  // Kept between visits: the menu comes back with the last choice lit.
  int menuCursor = 0;
  // English lays the entries out centred, with a marker beside the lit one.
  Language language = Language::Japanese;
};

enum MenuIndex : int { kMenuStart = 0, kMenuHowToPlay = 1, kMenuQuit = 2 };

TitleMenu BuildTitleMenu(Language language = Language::Japanese);

// The entries in another language; the highlight stays where it is.
void ChangeMenuLanguage(TitleMenu& menu, Language language);

BlockResult RunTitleMenu(kit::Kit& kit, const Input& input, TitleMenu& menu, int imgTitle,
                         Scene& scene);

}  // namespace sr
