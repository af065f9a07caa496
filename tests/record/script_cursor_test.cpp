// The script cursor hands out one pass's keys at a time: every pass of every
// line in order, nothing past the last line, the same from lines in memory as
// from a reader, and a reader read no sooner than the passes need.
#include "record/script_cursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "record/key_script.h"
#include "record/script_reader.h"

namespace sr {
namespace {

constexpr KeyMask kRight = 1 << 1;
constexpr KeyMask kSpace = 1 << 4;
constexpr KeyMask kEnter = 1 << 5;

// The masks of every pass the cursor hands out, and how many it counted.
std::vector<KeyMask> Played(ScriptCursor& cursor, std::uint64_t& passes) {
  std::vector<KeyMask> masks;
  while (cursor.HasPass()) {
    EXPECT_EQ(cursor.keys(), KeysOf(cursor.mask()));
    masks.push_back(cursor.mask());
    cursor.Advance();
    EXPECT_EQ(cursor.passes(), masks.size());
    if (masks.size() > 1000) break;  // a cursor that never ends
  }
  passes = cursor.passes();
  return masks;
}

TEST(ScriptCursor, HandsOutEveryPassOfEveryLineInOrder) {
  const struct {
    const char* name;
    std::string script;
    std::vector<KeyMask> passes;
  } cases[] = {
      {"empty", "", {}},
      {"comments only", "# nothing to play\n\n", {}},
      {"one pass", "1 enter\n", {kEnter}},
      {"runs of passes",
       "1\n3 right\n2 right space\n1 enter",
       {0, kRight, kRight, kRight, kRight | kSpace, kRight | kSpace, kEnter}},
      {"the same keys on two lines stay two runs", "2 right\n1 right\n", {kRight, kRight, kRight}},
  };
  for (const auto& c : cases) {
    const ParsedScript parsed = ParseKeyScript(c.script);
    ASSERT_FALSE(parsed.error) << c.name;
    std::uint64_t passes = 0;
    ScriptCursor fromLines(parsed.lines);
    EXPECT_EQ(Played(fromLines, passes), c.passes) << c.name;
    EXPECT_EQ(passes, c.passes.size()) << c.name;

    for (const std::size_t chunk : {1u, 3u, 4096u}) {
      StringSource source(c.script, chunk);
      KeyScriptReader reader(source);
      ScriptCursor fromReader(reader);
      EXPECT_EQ(Played(fromReader, passes), c.passes) << c.name << ", reads of " << chunk;
      EXPECT_EQ(passes, c.passes.size()) << c.name;
    }
  }
}

// After the last line there is no pass, however often it is asked, and a
// pass played past the end counts for nothing.
TEST(ScriptCursor, ThePassAfterTheLastLine) {
  const ParsedScript parsed = ParseKeyScript("2 right\n");
  ScriptCursor cursor(parsed.lines);
  ASSERT_TRUE(cursor.HasPass());
  cursor.Advance();
  ASSERT_TRUE(cursor.HasPass());
  EXPECT_EQ(cursor.mask(), kRight);
  cursor.Advance();
  EXPECT_FALSE(cursor.HasPass());
  EXPECT_FALSE(cursor.HasPass());
  cursor.Advance();
  EXPECT_EQ(cursor.passes(), 2u);
  EXPECT_FALSE(cursor.HasPass());
}

// Hands out its text, then fails: what came before the failure plays first.
class FailingSource final : public ByteSource {
 public:
  explicit FailingSource(std::string text) : text_(std::move(text)) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got) override {
    if (text_.empty()) return false;
    got = std::min(size, text_.size());
    std::memcpy(buffer, text_.data(), got);
    text_.erase(0, got);
    return true;
  }

 private:
  std::string text_;
};

// The next line is read only once the current one is played out: a script
// from a pipe plays its passes before the rest of it has come.
TEST(ScriptCursor, ReadsTheNextLineOnlyWhenTheCurrentOneIsPlayedOut) {
  FailingSource source("2 right\n");
  KeyScriptReader reader(source);
  ScriptCursor cursor(reader);
  ASSERT_TRUE(cursor.HasPass());
  cursor.Advance();
  ASSERT_TRUE(cursor.HasPass());
  EXPECT_FALSE(reader.readFailed()) << "read past the line still being played";
  cursor.Advance();
  EXPECT_FALSE(cursor.HasPass());
  EXPECT_TRUE(reader.readFailed());
  EXPECT_EQ(cursor.passes(), 2u);
}

// A script with a bad line plays the lines before it, as the replay tool
// plays a pipe; the reader keeps the error.
TEST(ScriptCursor, AReaderStopsAtABadLine) {
  StringSource source("1 enter\n2 right\n3 jump\n4\n");
  KeyScriptReader reader(source);
  ScriptCursor cursor(reader);
  std::uint64_t passes = 0;
  EXPECT_EQ(Played(cursor, passes), (std::vector<KeyMask>{kEnter, kRight, kRight}));
  ASSERT_TRUE(reader.error());
  EXPECT_EQ(reader.error()->lineNumber, 3u);
}

}  // namespace
}  // namespace sr
