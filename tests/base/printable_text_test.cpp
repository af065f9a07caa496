#include "base/printable_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/utf8.h"

namespace base {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldMangleOrHide) {
  // Some literals are split in two because a hex escape takes in every hex digit after it: "\xFFb"
  // would be one escape, not a byte and a letter.
  const struct {
    const char* name;
    // A std::string rather than a char pointer, so that the NUL case can give its length and keep
    // the zero byte.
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

TEST(PrintableText, EveryByteAloneIsKeptOnlyWhenItPrintsAsItself) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    static constexpr char kHex[] = "0123456789abcdef";
    // From 0x80 up a lone byte is never a whole UTF-8 character, so only printable ASCII is kept.
    const bool prints = byte >= 0x20 && byte < 0x7F;
    // Byte 0x1B gives kHex[1] and kHex[11], so "\x1b"; a low byte keeps its leading zero, as in
    // "\x0d".
    const std::string expected =
        prints ? text : std::string{'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    EXPECT_EQ(Printable(text), expected) << "byte " << byte;
  }
}

TEST(PrintableText, BadUtf8IsEscapedByteByByteAndQuotesAreKept) {
  const struct {
    const char* name;
    std::string text;
    std::string printed;
  } cases[] = {
      {"quotes and backslashes are text", "say \"hi\" \\n 'x'", "say \"hi\" \\n 'x'"},
      {"tab and line feed", "a\tb\n", "a\\x09b\\x0a"},
      {"overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
      {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a continuation byte between letters", "a\x80z", "a\\x80z"},
      {"a sequence cut by a letter",
       "\xE3\x82"
       "A",
       "\\xe3\\x82A"},
      {"a sequence cut by the end, after a whole one", "\xE3\x82\xB2\xE3\x82",
       "\xE3\x82\xB2\\xe3\\x82"},
      {"the last C1 control and the first character after", "\xC2\x9F\xC2\xA1", "\\u009f\xC2\xA1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.name;
}

// Wherever the limit falls, a character or an escape is kept whole or left
// out: the excerpt is the start of the whole quote, then "...".
TEST(PrintableText, AnExcerptNeverCutsACharacterOrAnEscapeInTwo) {
  for (const char* unit : {"\xE3\x82\xB8", "\xF0\x9F\x98\x80", "\x01", "\xC2\xA0", "\xFF"}) {
    const std::string quotedUnit = Printable(unit);
    // Moving the start one letter at a time puts the limit at each offset within a unit, and at
    // last among the letters themselves.
    for (std::size_t lead = 0; lead < 90; ++lead) {
      std::string text(lead, 'a');
      // A hundred units exceed the limit even with no letters before them, so the dots are always
      // there.
      for (int i = 0; i < 100; ++i) text += unit;
      SCOPED_TRACE(Printable(unit) + " after " + std::to_string(lead));
      const std::string excerpt = Excerpt(text);
      const std::string whole = Printable(text);
      ASSERT_EQ(excerpt.substr(excerpt.size() - 3), "...");
      const std::string kept = excerpt.substr(0, excerpt.size() - 3);
      ASSERT_EQ(whole.rfind(kept, 0), 0u);
      ASSERT_TRUE(IsValidUtf8(kept));
      // What follows the letters is whole units only.
      const std::size_t letters = std::min(lead, kept.size());
      ASSERT_EQ((kept.size() - letters) % quotedUnit.size(), 0u);
      // Nothing that would still fit was left out.
      const bool escape = quotedUnit[0] == '\\';
      // The limit counts printed characters, not bytes: an escape costs its full length, a kept
      // character costs one.
      const std::size_t width = escape ? quotedUnit.size() : 1;
      const std::size_t chars = letters + (kept.size() - letters) / quotedUnit.size() * width;
      ASSERT_LE(chars + 3, kExcerptChars);
      // With "\x01" and no letters, 19 escapes take 76, and 79 with the dots; one more would make
      // 83.
      ASSERT_GT(chars + 3 + (letters < lead ? 1 : width), kExcerptChars);
    }
  }
}

// The dots count towards the eighty, so a cut text keeps at most 77 characters.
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
  // Nineteen escapes of four make 76; a twentieth would leave no room for the dots.
  EXPECT_EQ(Excerpt(std::string(1000, '\0')), [] {
    std::string nuls;
    for (int i = 0; i < 19; ++i) nuls += "\\x00";
    return nuls + "...";
  }());
}

}  // namespace
}  // namespace base
