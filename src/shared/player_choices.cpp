/*
 * Puts the player's control bindings into words: one fixed table of shipped names, built on first
 * use and shared by reference, and a formatter joining a control's keys and buttons in the chosen
 * language.
 */
#include "shared/player_choices.h"

#include "shared/texts.h"

namespace sr {

const ControlNames& ShippedControlNames() {
  // clang-format off
  static const ControlNames names{
    // Left, Right, Up, Down, Jump, Confirm, Back, Retry, Pause, Options, Stages
    {"Left", "Right", "Up", "Down", "Space", "Return", "Backspace", "R", "Escape, P", "Tab", "S"},
    {"D-pad left", "D-pad right", "D-pad up", "D-pad down", "A", "Start", "B, Back", "Y", "Start",
     "Back", "RB"},
    true,
  };
  // clang-format on
  return names;
}

std::string BoundText(const ControlNames& names, Control control, Language language) {
  const std::string& keys = names.Keys(control);
  const std::string& buttons = names.Buttons(control);
  // Missing keys still get a word, missing buttons drop the bracket: with only A bound, the
  // English text is "none (pad: A)".
  std::string keyText = keys.empty() ? std::string(Text(language, TextId::Unbound)) : keys;
  if (buttons.empty()) return keyText;
  const std::string_view pad = Text(language, TextId::PadPrefix);
  return language == Language::English ? keyText + " (" + std::string(pad) + ": " + buttons + ")"
                                       : keyText + "（" + std::string(pad) + "：" + buttons + "）";
}

}  // namespace sr
