/*
 * Feeds ParseKeyScript two tables of texts, one of scripts it must take and one of scripts it must
 * refuse. A good script has to come back as its lines, each with pass count, key mask and line
 * number; a bad one as an error with no lines at all. The first test pins the order of
 * kScriptKeys, which the masks written out below rely on.
 */
#include "record/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/script_reader.h"

namespace sr {
namespace {

// Written out by hand, not worked out from kScriptKeys, so that a reordered table fails here. Bit
// i belongs to entry i of that table: left and space held together are 1 | 16 = 17. Retry, the
// eighth entry, has no mask because no script below uses it.
constexpr KeyMask kLeft = 1 << 0;
constexpr KeyMask kRight = 1 << 1;
constexpr KeyMask kUp = 1 << 2;
constexpr KeyMask kDown = 1 << 3;
constexpr KeyMask kSpace = 1 << 4;
constexpr KeyMask kEnter = 1 << 5;
constexpr KeyMask kBackspace = 1 << 6;

// One line the parser must return. Blank and comment lines give none, yet they count in
// lineNumber, which starts at 1: in "\n# c\n\n4 backspace\n" the only line returned has number 4.
struct Expected {
  std::uint64_t count;
  KeyMask keys;
  std::uint64_t lineNumber;
};

TEST(KeyScript, NamesMapToTheGameKeys) {
  using kit::Key;
  // The order is the point: Right stands at index 1, so its bit is 1 << 1. Moving an entry would
  // change the meaning of every mask after it.
  const Key keys[] = {Key::Left,  Key::Right, Key::Up,        Key::Down,
                      Key::Space, Key::Enter, Key::Backspace, Key::Retry};
  // Checked first and fatally, as the loop below indexes `keys` by the size of the other table.
  ASSERT_EQ(std::size(keys), kScriptKeys.size());
  for (std::size_t i = 0; i < kScriptKeys.size(); ++i) {
    EXPECT_EQ(kScriptKeys[i].key, keys[i]) << kScriptKeys[i].name;
  }
}

TEST(KeyScript, GoodScripts) {
  // clang-format off
  const struct {
    const char* name;
    std::string text;
    std::vector<Expected> lines;
  } cases[] = {
      {"empty", "", {}},
      {"comments and blank lines only", "# a comment\n\n   \n\t \n#\n", {}},
      {"count alone", "1\n", {{1, 0, 1}}},
      {"one key", "10 right\n", {{10, kRight, 1}}},
      {"every key, largest count, no final line end",
       "1000000000 left right up down space enter backspace",
       {{1000000000, kLeft | kRight | kUp | kDown | kSpace | kEnter | kBackspace, 1}}},
      {"blanks, tabs, leading zeros, trailing comment",
       "  007\tleft  space \t# walk and jump\n",
       {{7, kLeft | kSpace, 1}}},
      {"comment right after a word", "3 right#no blank before it\n", {{3, kRight, 1}}},
      {"CRLF line ends", "1 enter\r\n2 down\r\n\r\n# c\r\n", {{1, kEnter, 1}, {2, kDown, 2}}},
      {"line numbers skip blank and comment lines", "\n# c\n\n4 backspace\n5 up\n",
       {{4, kBackspace, 4}, {5, kUp, 5}}},
      {"UTF-8 in comments", "# ゲーム\n5 up # 上へ\n", {{5, kUp, 2}}},
      {"byte-order mark at the start", "\xEF\xBB\xBF" "1 right\n", {{1, kRight, 1}}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"byte-order mark before a comment", "\xEF\xBB\xBF# c\r\n2\r\n", {{2, 0, 2}}},
      {"twenty digits with leading zeros", "00000000001000000000 down\n",
       {{1000000000, kDown, 1}}},
      {"last code points before and after the surrogates", "# \xED\x9F\xBF \xEE\x80\x80\n1\n",
       {{1, 0, 2}}},
      // Kept as lines, never expanded: together far more passes than 32 bits hold.
      {"many billions of passes", "1000000000\n1000000000\n1000000000\n1000000000\n1000000000\n",
       {{1000000000, 0, 1}, {1000000000, 0, 2}, {1000000000, 0, 3}, {1000000000, 0, 4},
        {1000000000, 0, 5}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    const ParsedScript parsed = ParseKeyScript(c.text);
    // The message is streamed only when the assertion fails, which is just when there is an error
    // to read it from.
    ASSERT_FALSE(parsed.error) << c.name << ": " << parsed.error->message;
    // Fatal, so that the loop never indexes past the shorter of the two lists.
    ASSERT_EQ(parsed.lines.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(parsed.lines[i].count, c.lines[i].count) << c.name << ", line " << i;
      EXPECT_EQ(parsed.lines[i].keys, c.lines[i].keys) << c.name << ", line " << i;
      EXPECT_EQ(parsed.lines[i].lineNumber, c.lines[i].lineNumber) << c.name << ", line " << i;
    }
  }
}

// Each text has one fault, and the error must lead the player to it: the line it is on, the piece
// of text at fault and the reason.
TEST(KeyScript, BadScriptsNameLineAndText) {
  // clang-format off
  const struct {
    const char* name;
    std::string text;
    std::uint64_t line;
    // The whole word for a bad word or count, but just the first bad byte for text that is not
    // UTF-8: \xC0 of the overlong pair \xC0\xAF.
    std::string offending;
    // A fragment only, so the rest of the message may be reworded without touching the table.
    std::string messagePart;
  } cases[] = {
      {"unknown key", "1 enter\n10 right\n5 jump\n", 3, "jump", "unknown key"},
      {"upper case key", "1 Right\n", 1, "Right", "lower case"},
      {"key twice", "2 left right left\n", 1, "left", "twice"},
      {"count 0", "# c\n0 right\n", 2, "0", "out of range"},
      {"count of zeros", "000\n", 1, "000", "out of range"},
      {"count too large", "1000000001\n", 1, "1000000001", "out of range"},
      {"count far too large", "99999999999999999999999999 up\n", 1, "99999999999999999999999999",
       "out of range"},
      {"negative count", "-1\n", 1, "-1", "pass count"},
      {"signed count", "+1\n", 1, "+1", "pass count"},
      {"key before count", "right 5\n", 1, "right", "pass count"},
      {"count with a suffix", "5x right\n", 1, "5x", "pass count"},
      {"stray comma", "1 enter\n3 right, left\n", 2, "right,", "unknown key"},
      {"no-break space is not a blank", "1\xC2\xA0right\n", 1, "1\xC2\xA0right", "pass count"},
      {"byte-order mark after the start", "1 right\n\xEF\xBB\xBF" "1 right\n", 2,
       "\xEF\xBB\xBF" "1", "pass count"},
      {"byte-order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" "1\n", 1, "\xEF\xBB\xBF" "1",
       "pass count"},
      {"lone CR at the end of the text", "1 right\r", 1, "right\r", "unknown key"},
      {"CR inside a line", "1\r\r\n", 1, "1\r", "pass count"},
      {"not UTF-8, even in a comment", "2 up\n# \xFF\n", 2, "\xFF", "UTF-8"},
      {"overlong UTF-8", "1 up # \xC0\xAF\n", 1, "\xC0", "UTF-8"},
      // 2^64 + 5 and 10^19 + 5: twenty digits must not wrap round to a small count.
      {"twenty digits past 64 bits", "18446744073709551621 up\n", 1, "18446744073709551621",
       "out of range"},
      {"twenty digits within 64 bits", "10000000000000000005 up\n", 1, "10000000000000000005",
       "out of range"},
      // UTF-16 surrogates written as UTF-8 (CESU-8) are not UTF-8.
      {"first surrogate U+D800", "1 up # \xED\xA0\x80\n", 1, "\xED", "UTF-8"},
      {"last surrogate U+DFFF", "1 up # \xED\xBF\xBF\n", 1, "\xED", "UTF-8"},
      {"surrogate pair for U+1F600", "# \xED\xA0\xBD\xED\xB8\x80\n", 1, "\xED", "UTF-8"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const ParsedScript parsed = ParseKeyScript(c.text);
    // Fatal because the checks after it read through the error.
    ASSERT_TRUE(parsed.error) << c.name;
    EXPECT_EQ(parsed.error->lineNumber, c.line) << c.name;
    EXPECT_EQ(parsed.error->text, c.offending) << c.name;
    EXPECT_NE(parsed.error->message.find(c.messagePart), std::string::npos)
        << c.name << ": " << parsed.error->message;
    // Lines parsed before the fault must go too: "1 enter" and "10 right" are good, but "5 jump"
    // after them leaves the list empty.
    EXPECT_TRUE(parsed.lines.empty()) << c.name << ": a bad script plays nothing";
  }
}

}  // namespace
}  // namespace sr
