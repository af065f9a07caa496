// Fixed-pitch layout of a UTF-8 text: every character takes a half-width
// (8 px) or full-width (16 px) cell, as in a Japanese fixed-pitch face, where
// punctuation such as "※" or "×" is full width even though the Unicode
// tables leave its width open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

inline constexpr int kHalfCell = 8;
inline constexpr int kFullCell = 16;

struct TextCell {
  std::string glyph;  // one character, UTF-8 (U+FFFD for a broken sequence)
  int x = 0;          // left edge of the cell from the text's left edge
  int width = kHalfCell;
};

bool IsFullWidth(char32_t c);

std::vector<TextCell> LayOutCells(std::string_view utf8);

}  // namespace kit
