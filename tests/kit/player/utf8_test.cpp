#include "kit/player/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/player/printable_text.h"

namespace kit {
namespace {

TEST(Utf8, DecodesWellFormedCharactersAndRefusesTheRest) {
  const struct {
    const char* bytes;
    char32_t code;
    std::size_t length;  // 0: refused
  } cases[] = {
      {"A", U'A', 1},
      {"\x7F", 0x7F, 1},
      {"\xC2\x80", 0x80, 2},
      {"\xC3\x97", U'×', 2},
      {"\xE0\xA0\x80", 0x800, 3},
      {"\xE3\x82\xB2", U'ゲ', 3},
      {"\xEF\xBF\xBF", 0xFFFF, 3},
      {"\xF0\x90\x80\x80", 0x10000, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\x80", 0, 0},              // a continuation byte alone
      {"\xFF", 0, 0},              // never in UTF-8
      {"\xC0\xAF", 0, 0},          // overlong: '/' in two bytes
      {"\xE0\x9F\xBF", 0, 0},      // overlong in three bytes
      {"\xF0\x8F\xBF\xBF", 0, 0},  // overlong in four bytes
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},  // likewise, by its lead byte
      {"\xE3\x82", 0, 0},          // cut short by the end of the text
      {"\xE3\x41\xB2", 0, 0},      // a continuation byte missing
  };
  for (const auto& c : cases) {
    const Utf8Char alone = DecodeUtf8(c.bytes, 0);
    EXPECT_EQ(alone.length, c.length) << Printable(c.bytes);
    EXPECT_EQ(alone.code, c.code) << Printable(c.bytes);
    // The same after other text, and the length agrees with the check.
    const std::string after = std::string("a") + c.bytes;
    const Utf8Char inside = DecodeUtf8(after, 1);
    EXPECT_EQ(inside.length, c.length) << Printable(c.bytes);
    EXPECT_EQ(inside.code, c.code) << Printable(c.bytes);
    EXPECT_EQ(Utf8SequenceLength(after, 1), c.length) << Printable(c.bytes);
  }
}

}  // namespace
}  // namespace kit
