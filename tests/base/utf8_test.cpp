#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "base/printable_text.h"
#include "base/text_encoding.h"

namespace base {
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

// A file is UTF-8 text, UTF-16, or not text; a few bad lines still leave
// it text, each warned on its own by its reader.
TEST(TextEncoding, TellsUtf8FromUtf16AndFromWhatIsNoText) {
  const std::string fewBad = "a\n\xFF\nb\x01\n\xC0\xAF\n";  // three bad lines
  const struct {
    const char* name;
    std::string start;
    std::string why;
  } cases[] = {
      {"nothing", "", ""},
      {"UTF-8 with a byte-order mark, CRLF and tabs", "\xEF\xBB\xBF[keys]\r\n\tjump = Z\r\n", ""},
      {"Japanese", "# \xE3\x82\xB8\xE3\x83\xA3\xE3\x83\xB3\xE3\x83\x97\n", ""},
      {"a few bad lines", fewBad, ""},
      {"one bad line too many", fewBad + "\x80\n", "not UTF-8 text: line 2 and 3 more are not"},
      {"UTF-16 little-endian, with its mark", std::string("\xFF\xFE[\0k\0", 6),
       "UTF-16 text (little-endian), not UTF-8"},
      {"UTF-16 big-endian, with its mark, all beyond U+00FF", "\xFE\xFF\x30\xB8\x30\xE3",
       "UTF-16 text (big-endian), not UTF-8"},
      {"UTF-16 big-endian without it", std::string("\0[\0k\0e\0y\0s\0]", 12),
       "UTF-16 text (big-endian), not UTF-8"},
      {"one zero byte", std::string("[keys]\0\n", 8), "not text: it holds zero bytes"},
      {"zeros only, as a crash leaves a file", std::string(4096, '\0'),
       "not text: it holds zero bytes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WhyNotUtf8Text(c.start), c.why) << c.name;
  }
}

}  // namespace
}  // namespace base
