/*
 * Checks how LayOutCells splits UTF-8 text into cells, each with a glyph, a left edge and a width.
 * Half-width cells are 8 wide and full-width cells 16, and each cell starts where the one before
 * it ends.
 */
#include "kit/sdl/text_cells.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(TextCells, HalfAndFullWidthCells) {
  const struct {
    const char* text;
    std::vector<int> lefts;
    int width;
  } cases[] = {
      {"GAME OVER", {0, 8, 16, 24, 32, 40, 48, 56, 64}, 72},
      {"ゲーム", {0, 16, 32}, 48},
      {"※台", {0, 16}, 32},       // a Japanese face draws ※ in a full cell
      {"\u3000ジ", {0, 16}, 32},  // so the ideographic space lines up under it
      {"・十", {0, 16}, 32},
      {"A×B", {0, 8, 24}, 32},
      {"\U00020000x", {0, 16}, 24},  // four bytes, one full-width cell
  };
  for (const auto& c : cases) {
    const std::vector<TextCell> cells = LayOutCells(c.text);
    ASSERT_EQ(cells.size(), c.lefts.size()) << c.text;
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].x, c.lefts[i]) << c.text;
    // The right edge of the last cell is the width of the whole text: "A×B" ends at 24 + 8 = 32.
    EXPECT_EQ(cells.back().x + cells.back().width, c.width) << c.text;
  }
}

TEST(TextCells, BrokenUtf8BecomesReplacementCharacters) {
  // Each bad byte gives its own replacement, even in a cut sequence. The literal is split because
  // "\x81b" would read as one longer hex escape.
  const std::vector<TextCell> cells = LayOutCells(
      "a\xff\xe3\x81"
      "b\xc0\x80");
  std::vector<std::string> glyphs;
  for (const TextCell& cell : cells) glyphs.push_back(cell.glyph);
  const std::string r = "\xef\xbf\xbd";
  EXPECT_EQ(glyphs, (std::vector<std::string>{"a", r, r, r, "b", r, r}));
}

TEST(TextCells, KeepsEveryCharacterWhole) {
  const std::vector<TextCell> cells = LayOutCells("エンターを押すと終了します");
  std::string joined;
  for (const TextCell& cell : cells) joined += cell.glyph;
  EXPECT_EQ(joined, "エンターを押すと終了します");
  EXPECT_EQ(cells.size(), 13u);
}

}  // namespace
}  // namespace kit
