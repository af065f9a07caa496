// The script read a line at a time: the same lines whatever sizes the reads
// come in, one error for a line past the limit, and never more of the
// script taken in than the next line needs.
#include "record/script_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sr {
namespace {

// What one reading of a script gave. Both members can be filled, since the lines handed out before
// a bad one are kept beside its error.
struct Outcome {
  std::vector<ScriptLine> lines;
  std::optional<ScriptError> error;
};

Outcome ReadAll(std::string_view text, std::size_t chunk) {
  StringSource source(text, chunk);
  KeyScriptReader reader(source);
  Outcome outcome;
  while (std::optional<ScriptLine> line = reader.Next()) outcome.lines.push_back(*line);
  // Asked only once Next has come back empty, because a bad line is found when the reading gets to
  // it.
  outcome.error = reader.error();
  return outcome;
}

// Flattens an outcome into one string, so a single comparison covers line numbers, counts, keys
// and error. A second line of 10 passes starts "2:10/", followed by its keys as a number.
std::string Describe(const Outcome& outcome) {
  std::string text;
  for (const ScriptLine& line : outcome.lines) {
    text += std::to_string(line.lineNumber) + ":" + std::to_string(line.count) + "/" +
            std::to_string(line.keys) + " ";
  }
  if (outcome.error) {
    text += "error " + std::to_string(outcome.error->lineNumber) + " [" + outcome.error->text +
            "] " + outcome.error->message;
  }
  return text;
}

TEST(ScriptReader, ReadsInAnySizeGiveTheSameLines) {
  // Followed by "777 up" the same 4091 zeros make 4097 bytes, one past the limit.
  const std::string longest(kMaxLineBytes - 5, '0');  // with "7 up", one byte short
  const std::string scripts[] = {
      "1 enter\n10 right space\r\n\n# c\n5",
      "\xEF\xBB\xBF"
      "1 up\r\n2 down\n",
      "\xEF\xBB\xBF",
      "\xEF\xBB",  // the start of a mark, cut: not UTF-8
      "1\n\xEF\xBB\xBF"
      "2\n",
      "1 right\r",
      "3 left\n" + longest + "7 up\n1\n",
      "2\n" + longest + "777 up\n",
      "1\n" + std::string(kMaxLineBytes * 3, ' ') + "\n",
      "1 ジャンプ\n",
  };
  for (const std::string& script : scripts) {
    // A chunk larger than the script never splits it, so this outcome is the one the small reads
    // are held against. Only sameness is tested here, not which outcome is right.
    const std::string whole = Describe(ReadAll(script, script.size() + 1));
    // Reads of 1 and 2 bytes split the three-byte mark and the CR LF pairs; the sizes around 4096
    // end a read just before, at and just after the line limit.
    for (const std::size_t chunk : {1u, 2u, 3u, 5u, 4095u, 4096u, 4097u}) {
      EXPECT_EQ(Describe(ReadAll(script, chunk)), whole) << "reads of " << chunk << " bytes";
    }
  }
}

TEST(ScriptReader, LinesUpToTheLimitAndNoLonger) {
  // One digit and 4095 spaces: exactly 4096 bytes, and still a valid line.
  const std::string fits = "1" + std::string(kMaxLineBytes - 1, ' ');
  const std::string over = fits + " ";
  const struct {
    const char* name;
    std::string text;
    bool good;
  } cases[] = {
      {"at the limit", "# first\n" + fits + "\n2\n", true},
      {"at the limit with CR LF", "# first\n" + fits + "\r\n2\n", true},
      {"at the limit, last line without line end", "# first\n" + fits, true},
      {"a mark at the start does not count", "\xEF\xBB\xBF" + fits + "\n", true},
      {"one past", "# first\n" + over + "\n2\n", false},
      {"one past, with CR LF", "# first\n" + over + "\r\n2\n", false},
      {"one past, last line without line end", "# first\n" + over, false},
      {"a CR that is not part of a line end counts", "# first\n" + fits + "\r", false},
  };
  for (const auto& c : cases) {
    const Outcome outcome = ReadAll(c.text, 1000);
    if (c.good) {
      // The message is evaluated only when the expectation fails, so the empty error of a good row
      // is never dereferenced.
      EXPECT_FALSE(outcome.error) << c.name << ": " << outcome.error->message;
      continue;
    }
    ASSERT_TRUE(outcome.error) << c.name;
    EXPECT_EQ(outcome.error->lineNumber, 2u) << c.name;
    EXPECT_EQ(outcome.error->message, "line longer than 4096 bytes") << c.name;
    EXPECT_EQ(outcome.error->text, fits.substr(0, 256)) << c.name << ": the line's start, cut";
    // The first line is a comment and yields nothing, and the "2" after the long line must not be
    // reached.
    EXPECT_EQ(outcome.lines.size(), 0u) << c.name;
  }
}

// Bytes without end, as /dev/zero or /dev/urandom give them, counted.
class EndlessSource final : public ByteSource {
 public:
  explicit EndlessSource(char fill) : fill_(fill) {}
  // Fills every request and never reports an end or a failure, so only the reader's own limit can
  // stop the reading.
  bool Read(char* buffer, std::size_t size, std::size_t& got) override {
    std::memset(buffer, fill_, size);
    got = size;
    given_ += size;
    return true;
  }
  std::size_t given() const { return given_; }

 private:
  char fill_;
  std::size_t given_ = 0;
};

TEST(ScriptReader, AnEndlessLineStopsAtTheLimit) {
  // None of these holds a line end. The length error must come whatever the bytes are, even for
  // zero bytes or a count of endless digits.
  for (const char fill : {'\0', '1', ' '}) {
    EndlessSource source(fill);
    KeyScriptReader reader(source);
    EXPECT_FALSE(reader.Next());
    ASSERT_TRUE(reader.error());
    EXPECT_EQ(reader.error()->message, "line longer than 4096 bytes");
    // The bound is 131072 bytes, 32 times the line limit, counted as bytes handed over rather than
    // bytes used.
    EXPECT_LE(source.given(), 1u << 17) << "read no further than a buffer or two";
  }
}

// Hands out its text, then fails: what came before the failure plays first.
class FailingSource final : public ByteSource {
 public:
  explicit FailingSource(std::string text) : text_(std::move(text)) {}
  // Once the text is used up it returns false and leaves got untouched, so a caller must look at
  // the return value first.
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

TEST(ScriptReader, LinesComeBeforeTheRestIsRead) {
  FailingSource source("5 right\n1 enter\n7");
  KeyScriptReader reader(source);
  const std::optional<ScriptLine> first = reader.Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->count, 5u);
  ASSERT_TRUE(reader.Next());
  // Would already be true if the reader went back to the source before handing out lines it holds
  // whole.
  EXPECT_FALSE(reader.readFailed());
  // "7" may go on past the read: the failure ends the script there.
  EXPECT_FALSE(reader.Next());
  EXPECT_TRUE(reader.readFailed());
  // A failed read is reported apart from a script error: the text itself had nothing wrong in it.
  EXPECT_FALSE(reader.error());
  EXPECT_FALSE(reader.Next()) << "stays ended";
}

}  // namespace
}  // namespace sr
