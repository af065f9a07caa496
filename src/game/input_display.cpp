/*
 * Draws the input box from one table of labels, left to right in table order; only the corner
 * variant checks the player's setting, so a direct call draws the box regardless.
 */
#include "game/input_display.h"

#include <array>

#include "shared/colors.h"

namespace sr {
namespace {

struct KeyLabel {
  Key key;
  const char* label;
};

// clang-format off
constexpr std::array<KeyLabel, kit::kKeyCount> kLabels = {{
  {Key::Left, "<"},  {Key::Right, ">"}, {Key::Up, "^"},        {Key::Down, "v"},
  {Key::Space, "J"}, {Key::Enter, "E"}, {Key::Backspace, "B"}, {Key::Retry, "R"},
}};
// clang-format on

// Level with the timer's box in the other corner.
constexpr int kLeft = 8, kTop = 8, kBottom = 32, kMargin = 4, kTextY = 12, kStep = 12;
// The last label needs no gap after it, so the 4 pixels between labels come off: with eight keys,
// 8 + 8 + 96 - 4 = 108.
constexpr int kRight = kLeft + 2 * kMargin + kit::kKeyCount * kStep - (kStep - 8);
constexpr kit::Color kUp = kit::MakeColor(96, 96, 96);

}  // namespace

void DrawHeldKeys(kit::Kit& kit, const Input& input) {
  kit.DrawFilledBox(kLeft, kTop, kRight, kBottom, kit::MakeColor(0, 0, 0));
  int x = kLeft + kMargin;
  for (const KeyLabel& key : kLabels) {
    kit.DrawTextAt(x, kTextY, Held(input, key.key) ? colorWhite : kUp, key.label);
    x += kStep;
  }
}

void DrawHeldKeysCorner(kit::Kit& kit, const Game& game, const Input& input) {
  if (game.extras.settings.input) DrawHeldKeys(kit, input);
}

}  // namespace sr
