// The instructions: what the keys do and how a round is won or lost, with the
// player's own keys and pad buttons named.
#pragma once

#include <string>
#include <vector>

#include "shared/player_choices.h"

namespace sr {

struct PlacedText {
  int x = 0;
  int y = 0;
  std::string text;
};

std::vector<PlacedText> HowToPlayLines(const Wording& words);

}  // namespace sr
