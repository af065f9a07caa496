// The first start's question: which language the game speaks. Asked in both.
#pragma once

#include <optional>

#include "kit/kit.h"
#include "screens/menu_keys.h"
#include "settings/language.h"

namespace sr {

struct LanguageChoice {
  int cursor = 0;
};

// The language once chosen.
std::optional<Language> RunLanguageChoice(kit::Kit& kit, const MenuKeys& keys,
                                          LanguageChoice& choice);

}  // namespace sr
