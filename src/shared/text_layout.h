// Where the game's texts go: widths in the fixed-pitch face every text is
// drawn in, centring, and cutting a text that would not fit.
#pragma once

#include <string>
#include <string_view>

#include "kit/kit.h"

namespace sr {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kLineHeight = 16;

// Pixels the text takes: 8 for an ASCII character, 16 for any other.
int TextWidth(std::string_view utf8);

// The text as far as it fits in maxWidth pixels, with "..." where it was cut.
std::string FittedText(std::string_view utf8, int maxWidth);

// Left edge that centres the text on x.
inline int CentredX(std::string_view utf8, int x = kScreenWidth / 2) {
  return x - TextWidth(utf8) / 2;
}

inline void DrawCentred(kit::Kit& kit, int y, kit::Color color, std::string_view text) {
  const std::string line(text);
  kit.DrawTextAt(CentredX(line), y, color, line.c_str());
}

}  // namespace sr
