#include "kit/sdl/text_cells.h"

#include "base/utf8.h"

namespace kit {
namespace {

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

// What a broken sequence shows, one cell for each of its bytes.
constexpr char32_t kReplacementCode = 0xFFFD;
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

}  // namespace

bool IsFullWidth(char32_t c) {
  for (const Range& range : kFullWidth) {
    if (c < range.first) return false;  // the ranges are in order
    if (c <= range.last) return true;
  }
  return false;
}

std::vector<TextCell> LayOutCells(std::string_view utf8) {
  std::vector<TextCell> cells;
  int x = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const base::Utf8Char c = base::DecodeUtf8(utf8, at);
    const bool broken = c.length == 0;
    const int width = IsFullWidth(broken ? kReplacementCode : c.code) ? kFullCell : kHalfCell;
    cells.push_back({broken ? kReplacement : std::string(utf8.substr(at, c.length)), x, width});
    x += width;
    at += broken ? 1 : c.length;
  }
  return cells;
}

}  // namespace kit
