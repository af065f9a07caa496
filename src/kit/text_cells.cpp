/*
 * Splits UTF-8 text into character cells laid side by side from x = 0. LayOutCells has Decode read
 * one code point and move the byte position on, takes the width from IsFullWidth, and stores the
 * character's own bytes, rebuilt by Encode, with its x and width. Malformed bytes become U+FFFD,
 * so they still take up a cell and the cell texts stay valid UTF-8.
 */
#include "kit/text_cells.h"

namespace kit {
namespace {

// Both ends belong to the range, so a single character is written with first equal to last.
struct Range {
  char32_t first;
  char32_t last;
};

// Full-width characters: the CJK blocks, full-width forms, and the symbols of
// the Japanese character set that such faces draw in a full cell.
constexpr Range kFullWidth[] = {
    {0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B6}, {0x00D7, 0x00D7},
    {0x00F7, 0x00F7}, {0x0391, 0x03C9}, {0x0401, 0x0451}, {0x1100, 0x115F}, {0x2010, 0x2010},
    {0x2015, 0x2016}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2020, 0x2021}, {0x2025, 0x2026},
    {0x2030, 0x2030}, {0x2032, 0x2033}, {0x203B, 0x203B}, {0x2103, 0x2103}, {0x2116, 0x2116},
    {0x2121, 0x2122}, {0x2160, 0x217F}, {0x2190, 0x21FF}, {0x2200, 0x22FF}, {0x2312, 0x2312},
    {0x2460, 0x24FF}, {0x2500, 0x257F}, {0x25A0, 0x25FF}, {0x2600, 0x27BF}, {0x2E80, 0x303E},
    {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
};

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[at], advancing `at`; a broken sequence
// gives U+FFFD and skips one byte.
char32_t Decode(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes.
  const int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;  // not a lead byte
  // The length is checked against the end of the text before any continuation byte is read, so a
  // cut-off sequence cannot run past it.
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return kReplacement;
  }
  // The mask drops the length bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. For C3 A9,
  // 0xC3 gives 3, and (3 << 6) | 0x29 is U+00E9.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Smallest code point for each length. C0 80 decodes to 0, below 0x80, so it is refused as
  // overlong.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += static_cast<std::size_t>(length);
  return c;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

bool IsFullWidth(char32_t c) {
  for (const Range& range : kFullWidth) {
    // Stopping early relies on ascending order, so a new range must go in at its sorted place.
    if (c < range.first) return false;  // the ranges are in order
    if (c <= range.last) return true;
  }
  return false;
}

std::vector<TextCell> LayOutCells(std::string_view utf8) {
  std::vector<TextCell> cells;
  int x = 0;
  // Decode moves `at` by at least one byte even on bad input, which is what ends this loop.
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = Decode(utf8, at);
    const int width = IsFullWidth(c) ? kFullCell : kHalfCell;
    cells.push_back({Encode(c), x, width});
    x += width;
  }
  return cells;
}

}  // namespace kit
