/*
 * Pins down how Printable escapes text for a terminal and how Excerpt shortens the escaped form.
 * Both tests walk a table of inputs and expected outputs, and a failing row prints its name.
 */
#include "tools/replay/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace replay {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldMangleOrHide) {
  const struct {
    const char* name;
    std::string text;
    std::string printed;
  } cases[] = {
      {"plain words", "jump", "jump"},
      {"Japanese", "ジャンプ", "ジャンプ"},
      {"carriage return", "right\r", "right\\x0d"},
      {"bytes that are not UTF-8, and escape",
       "a\xFF"
       "b\x1B",
       "a\\xffb\\x1b"},
      {"NUL and DEL", std::string("\0\x7F", 2), "\\x00\\x7f"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1",
       "\\ufeff1"},
      {"no-break space", "1\xC2\xA0right", "1\\u00a0right"},
      {"C1 control",
       "\xC2\x9B"
       "2J",
       "\\u009b2J"},
      {"zero-width space and right-to-left override",
       "a\xE2\x80\x8B\xE2\x80\xAE"
       "b",
       "a\\u200b\\u202eb"},
      {"ideographic space", "\xE3\x80\x80", "\\u3000"},
      {"tag character past U+FFFF", "\xF3\xA0\x80\x81", "\\U000e0001"},
      {"emoji is kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"a cut sequence", "\xE3\x82", "\\xe3\\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.name;
}

// The limit applies to the printed form, dots included, and an escape is never split. 72 letters
// and two escapes of 4 make exactly 80 and stay whole; 76 letters and two escapes would make 84,
// and since 76 + 4 is past the 77 left before the dots, both escapes go.
TEST(PrintableText, ExcerptsStopAtEightyCharacters) {
  const std::string eighty(80, 'a');
  const struct {
    const char* name;
    std::string text;
    std::string excerpt;
  } cases[] = {
      {"short text is whole", "jump", "jump"},
      {"exactly the limit is whole", eighty, eighty},
      {"one more is cut", eighty + "b", std::string(77, 'a') + "..."},
      {"a hundred megabytes would be the same", std::string(1000, 'a'),
       std::string(77, 'a') + "..."},
      {"escapes up to the limit are whole", std::string(72, 'a') + "\x01\x02",
       std::string(72, 'a') + "\\x01\\x02"},
      {"an escape that does not fit is left out", std::string(76, 'a') + "\x01\x02",
       std::string(76, 'a') + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Excerpt(c.text), c.excerpt) << c.name;

  // A character of any width counts once.
  std::string japanese;
  for (int i = 0; i < 100; ++i) japanese += "ジ";
  std::string cut;
  for (int i = 0; i < 77; ++i) cut += "ジ";
  EXPECT_EQ(Excerpt(japanese), cut + "...");
  // Each NUL prints as 4 characters: 19 of them make 76, and a 20th would pass 77.
  EXPECT_EQ(Excerpt(std::string(1000, '\0')), [] {
    std::string nuls;
    for (int i = 0; i < 19; ++i) nuls += "\\x00";
    return nuls + "...";
  }());
}

}  // namespace
}  // namespace replay
