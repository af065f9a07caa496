// The lines of a record as the game writes them and as it reads them back:
// written text read again gives what was written, the exact bytes of each
// kind of line, lines that are not well formed, and whole records read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "record/key_script.h"
#include "record/record_format.h"
#include "record/record_text.h"

namespace sr {
namespace {

using Kind = FormatLine::Kind;

// The mask's lowest bit stands for the first name in the table, so 0b0010010, with bits 1 and 4
// set, is written "right space". Names come out in table order. A mask of 0 writes the count
// alone, with no blank after it.
TEST(RecordLines, KeyLinesNameTheKeysInTableOrderAndReadBack) {
  // clang-format off
  const struct {
    std::uint64_t count;
    KeyMask keys;
    const char* text;
  } cases[] = {
      {1, 0, "1\n"},
      {118, 0b0000010, "118 right\n"},
      {40, 0b0010010, "40 right space\n"},
      {1, 0b0100000, "1 enter\n"},
      {1000000000, 0b1111111, "1000000000 left right up down space enter backspace\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string line;
    AppendKeyLine(line, c.count, c.keys);
    EXPECT_EQ(line, c.text);
  }
  // Every set of keys, written and read again.
  for (unsigned mask = 0; mask < (1u << kScriptKeys.size()); ++mask) {
    std::string line;
    AppendKeyLine(line, 7, static_cast<KeyMask>(mask));
    // The parser below is given a line without its end. If the end were missing, pop_back would
    // take the last letter of a key's name instead, so the test stops here.
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    const LineParse parsed = ParseScriptLine(line, 1);
    // parsed.line is looked into just below, which needs a line to be there; a failed parse ends
    // the test with the text that caused it.
    ASSERT_TRUE(parsed.line) << line;
    EXPECT_EQ(parsed.line->keys, mask) << line;
    EXPECT_EQ(parsed.line->count, 7u) << line;
  }
}

// A mask's bit i is the game key kScriptKeys[i] names, both ways.
TEST(RecordLines, MasksAndTheGameKeysConvertBothWays) {
  // One key at a time, each direction is held against a set built by hand. The round trip further
  // down could not tell if both conversions mixed up two bits in the same way.
  for (std::size_t bit = 0; bit < kScriptKeys.size(); ++bit) {
    const KeyMask mask = static_cast<KeyMask>(1u << bit);
    kit::KeySet only{};
    only[kit::Index(kScriptKeys[bit].key)] = true;
    EXPECT_EQ(KeysOf(mask), only) << kScriptKeys[bit].name;
    EXPECT_EQ(MaskOf(only), mask) << kScriptKeys[bit].name;
  }
  // Sets of several keys are covered here: turning one into game keys and back must neither drop a
  // bit nor add one.
  for (unsigned mask = 0; mask < (1u << kScriptKeys.size()); ++mask) {
    EXPECT_EQ(MaskOf(KeysOf(static_cast<KeyMask>(mask))), mask);
  }
}

TEST(RecordLines, CheckPassesAndResultLinesReadBackAsWritten) {
  // The hash is written as 16 lower-case hex digits, filled with zeros on the left, so 0xf becomes
  // 000000000000000f. The pass is plain decimal, and the last row takes both numbers to the top of
  // 64 bits.
  const struct {
    std::uint64_t pass;
    std::uint64_t hash;
    const char* text;
  } checks[] = {
      {1, 0x6c23102069c343d9ull, "# check 1 6c23102069c343d9\n"},
      {600, 0, "# check 600 0000000000000000\n"},
      {2501, 0xf, "# check 2501 000000000000000f\n"},
      {18446744073709551615ull, 0xffffffffffffffffull,
       "# check 18446744073709551615 ffffffffffffffff\n"},
  };
  for (const auto& c : checks) {
    const std::string line = CheckLineText(c.pass, c.hash);
    EXPECT_EQ(line, c.text);
    // ParseFormatLine takes a line without its end, while CheckLineText writes one with it, so the
    // last character is cut off.
    const FormatLine read = ParseFormatLine(std::string_view(line).substr(0, line.size() - 1));
    EXPECT_EQ(read.kind, Kind::Check) << line;
    EXPECT_EQ(read.number, c.pass) << line;
    EXPECT_EQ(read.hash, c.hash) << line;
  }

  // A session without an end has no pass to name: None with pass 0 becomes the single word "none".
  const struct {
    SessionEnd end;
    std::uint64_t pass;
    const char* words;
  } results[] = {
      {SessionEnd::Clear, 2499, "clear 2499"},
      {SessionEnd::Over, 325, "over 325"},
      {SessionEnd::Over, 1, "over 1"},
      {SessionEnd::None, 0, "none"},
  };
  for (const auto& c : results) {
    EXPECT_EQ(ResultWords(c.end, c.pass), c.words);
    const std::string closing = PassesAndResultLines(377, c.words);
    EXPECT_EQ(closing, "# passes 377\n# result " + std::string(c.words) + "\n");
    // What follows the first line end is the whole result line, its own end included, which
    // ResultLine must give byte for byte.
    const std::string resultLine = closing.substr(closing.find('\n') + 1);
    EXPECT_EQ(ResultLine(c.words), resultLine);
    const FormatLine passes = ParseFormatLine(closing.substr(0, closing.find('\n')));
    EXPECT_EQ(passes.kind, Kind::Passes);
    EXPECT_EQ(passes.number, 377u);
    // This view points into resultLine, which lives to the end of the loop body, so result.words
    // can be compared further down even if it refers to the parsed text. The passes line was
    // parsed from a temporary, and just its kind and number are read afterwards.
    const std::string_view resultText(resultLine.data(), resultLine.size() - 1);
    const FormatLine result = ParseFormatLine(resultText);
    EXPECT_EQ(result.kind, Kind::Result) << c.words;
    EXPECT_EQ(result.words, c.words);
    SessionEnd end = SessionEnd::None;
    // No row expects 99, so the "none" row passes only if ParseResultWords sets the pass to 0
    // itself.
    std::uint64_t pass = 99;
    ASSERT_TRUE(ParseResultWords(result.words, end, pass)) << c.words;
    EXPECT_EQ(end, c.end) << c.words;
    EXPECT_EQ(pass, c.pass) << c.words;
  }
  EXPECT_EQ(HeaderLines("2026-12-15T10:00:00Z"),
            "# scroll-runner record 1\n# recorded 2026-12-15T10:00:00Z\n");
}

TEST(RecordLines, LinesOfTheRecordThatAreNotWellFormed) {
  // Other is for text that makes no claim to be a check, passes or result line; a line that begins
  // like one but breaks its form is Malformed, and so is "# checkpoint". Fields are parted by
  // exactly one blank, and hashes have 16 lower-case digits. A total of 0 passes is well formed,
  // but a check or an end at pass 0 is not.
  const struct {
    std::string line;
    Kind kind;
  } cases[] = {
      {std::string(kRecordHeader), Kind::Other},
      {"# recorded 2026-01-01T00:00:00Z", Kind::Other},
      {"# a comment", Kind::Other},
      {"", Kind::Other},
      {" # check 1 0123456789abcdef", Kind::Other},  // no record line: it starts with a blank
      {"# check 1 0123456789abcdef", Kind::Check},
      {"# check", Kind::Malformed},
      {"# check 600", Kind::Malformed},
      {"# check 600 12ab", Kind::Malformed},
      {"# check 0 0123456789abcdef", Kind::Malformed},
      {"# check -1 0123456789abcdef", Kind::Malformed},
      {"# check one 0123456789abcdef", Kind::Malformed},
      {"# check 1 0123456789ABCDEF", Kind::Malformed},
      {"# check 1 0123456789abcdef0", Kind::Malformed},
      {"# check 1  0123456789abcdef", Kind::Malformed},
      {"# checkpoint 1 0123456789abcdef", Kind::Malformed},
      {"# passes 0", Kind::Passes},
      {"# passes", Kind::Malformed},
      {"# passes ", Kind::Malformed},
      {"# passes 5x", Kind::Malformed},
      {"# passes -5", Kind::Malformed},
      {"# passes 5\r", Kind::Malformed},
      {"# result none", Kind::Result},
      {"# result", Kind::Malformed},
      {"# result won 3", Kind::Malformed},
      {"# result clear 0", Kind::Malformed},
      {"# result clear", Kind::Malformed},
      {"# result over 3 4", Kind::Malformed},
      {"# result none ", Kind::Malformed},
      {"# result  none", Kind::Malformed},
      {"# result Clear 3", Kind::Malformed},
  };
  for (const auto& c : cases) {
    const FormatLine read = ParseFormatLine(c.line);
    EXPECT_EQ(read.kind, c.kind) << "[" << c.line << "]";
    // The problem text goes with the kind: it is there for a malformed line and empty for the
    // others.
    EXPECT_EQ(read.problem.empty(), c.kind != Kind::Malformed) << "[" << c.line << "]";
  }
}

// A record made of the writer's lines reads back as what was written.
TEST(RecordLines, AWrittenRecordReadsBack) {
  std::string text = HeaderLines("2026-12-15T10:00:00Z");
  AppendKeyLine(text, 1, 0);
  AppendKeyLine(text, 599, 0b0100000);
  text += CheckLineText(600, 0x0123456789abcdefull);
  AppendKeyLine(text, 70, 0b0010011);
  text += CheckLineText(670, 0xfedcba9876543210ull);
  // The counts add up to 1 + 599 + 70 = 670, the total given here. The session ended earlier, at
  // pass 640, so a reader that confused the two numbers would be caught.
  text += PassesAndResultLines(670, ResultWords(SessionEnd::Over, 640));

  const RecordText record = ReadRecord(text);
  ASSERT_EQ(record.problem, "");
  // The loop below indexes three lines, so a different number has to stop the test first.
  ASSERT_EQ(record.script.lines.size(), 3u);
  const std::vector<std::uint64_t> counts = {1, 599, 70};
  const std::vector<KeyMask> keys = {0, 0b0100000, 0b0010011};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(record.script.lines[i].count, counts[i]);
    EXPECT_EQ(record.script.lines[i].keys, keys[i]);
  }
  ASSERT_EQ(record.checks.size(), 2u);
  EXPECT_EQ(record.checks[0].pass, 600u);
  // A check keeps its line as written, line end included, unlike the text handed to
  // ParseFormatLine.
  EXPECT_EQ(record.checks[0].line, "# check 600 0123456789abcdef\n");
  EXPECT_EQ(record.checks[1].pass, 670u);
  EXPECT_EQ(record.passes, 670u);
  EXPECT_EQ(record.result, "over 640");
  EXPECT_FALSE(SaysClear(record));
  EXPECT_TRUE(HasWholeKeyLine(text));
  EXPECT_FALSE(SaysReachedClear(text));
}

TEST(RecordLines, WholeTextsReadAsRecordsOrNot) {
  const std::string header = std::string(kRecordHeader) + "\n";
  const struct {
    const char* name;
    std::string text;
    std::string problem;  // its start; "" for a record
  } cases[] = {
      {"the header alone", header, ""},
      {"the header without its line end", std::string(kRecordHeader), ""},
      {"empty", "", "not a scroll-runner record"},
      {"keys without a header", "1 enter\n", "not a scroll-runner record"},
      {"a byte-order mark before the header", "\xEF\xBB\xBF" + header,
       "not a scroll-runner record"},
      {"CR LF line ends, as LF", std::string(kRecordHeader) + "\r\n1\r\n# passes 1\r\n", ""},
      {"a bad key line after a bad check line", header + "# check 1 xyz\n2 jump\n",
       "line 3: unknown key"},
      {"checks that do not rise",
       header + "1\n# check 2 0123456789abcdef\n# check 2 0123456789abcdef\n",
       "line 4: a check line is"},
      {"a malformed result line", header + "1\n# result won 3\n", "line 3: a result line is"},
      {"a malformed passes line", header + "1\n# passes five\n", "line 3: a passes line is"},
  };
  for (const auto& c : cases) {
    const RecordText record = ReadRecord(c.text);
    // Every string starts with the empty one, so a row that expects no problem needs an exact
    // comparison; starts_with would accept anything.
    if (c.problem.empty()) {
      EXPECT_EQ(record.problem, "") << c.name;
    } else {
      EXPECT_TRUE(record.problem.starts_with(c.problem)) << c.name << " -> " << record.problem;
    }
  }
  // A record that says its passes or its result twice is taken at its word
  // the second time.
  const RecordText twice =
      ReadRecord(header + "1\n# passes 1\n# result none\n# passes 2\n# result clear 1\n");
  // The key line runs for one pass only, yet passes is 2: the field holds what the line says, not
  // a sum of the counts.
  EXPECT_EQ(twice.passes, 2u);
  EXPECT_EQ(twice.result, "clear 1");
  EXPECT_TRUE(SaysClear(twice));
}

TEST(RecordLines, QuestionsAskedOfAWholeTextWithoutPlayingIt) {
  const std::string header = std::string(kRecordHeader) + "\n";
  // The two answers do not depend on each other. In the fourth row the key line starts with a
  // blank and does not count, yet the result line after it still says clear.
  const struct {
    std::string text;
    bool keyLine;
    bool clear;
  } cases[] = {
      {header, false, false},
      {header + "12", false, false},  // no line end: maybe written in part
      {header + "12\n", true, false},
      {header + " 12\n# result clear 5\n", false, true},
      {header + "1 enter\n# result over 5\n", true, false},
      {header + "1\n# result clear 2499\n", true, true},
      {"# result clear 5\n", false, false},  // the result line is never the first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasWholeKeyLine(c.text), c.keyLine) << c.text;
    EXPECT_EQ(SaysReachedClear(c.text), c.clear) << c.text;
  }
}

}  // namespace
}  // namespace sr
