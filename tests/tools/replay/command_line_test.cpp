/*
 * Checks how ParseCommandLine turns a list of words into either filled options or an error
 * message. The words are handed over without a program name, so the first element already counts
 * as an argument. One test reads the options back after lines that parse, and the other walks a
 * table of refused lines and looks for a telling part of each message. The error is tested before
 * the options or the message are used.
 */
#include "tools/replay/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace replay {
namespace {

TEST(ReplayCommandLine, GoodLines) {
  {
    // The script stands between options here, so its place on the line must not matter. The shots
    // are expected in the order given, pass 5 before pass 1, not sorted by pass.
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--trace", "-", "run.keys", "--calls", "c.txt", "--shot", "5:a.png", "--shot", "1:b:c.png",
         "--assets", "art", "--sounds", "s.txt", "--music", "m.txt"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    const ReplayOptions& o = parsed.options;
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.scriptPath, "run.keys");
    EXPECT_EQ(o.tracePath, "-");
    EXPECT_EQ(o.callsPath, "c.txt");
    EXPECT_EQ(o.soundsPath, "s.txt");
    EXPECT_EQ(o.musicPath, "m.txt");
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[0].pass, 5u);
    EXPECT_EQ(o.shots[0].path, "a.png");
    EXPECT_EQ(o.shots[1].pass, 1u);
    EXPECT_EQ(o.shots[1].path, "b:c.png");  // only the first colon splits
    EXPECT_EQ(o.assetsDir, "art");
  }
  {
    const ParsedCommandLine parsed = ParseCommandLine({"run.keys"});
    // A script alone must leave these options unset, so that an option not given can be told from
    // one that was.
    ASSERT_FALSE(parsed.error);
    EXPECT_FALSE(parsed.options.tracePath);
    EXPECT_FALSE(parsed.options.callsPath);
    EXPECT_FALSE(parsed.options.soundsPath);
    EXPECT_FALSE(parsed.options.musicPath);
    EXPECT_FALSE(parsed.options.assetsDir);
    EXPECT_TRUE(parsed.options.shots.empty());
    EXPECT_FALSE(parsed.options.motion);
  }
  // Both words are tried because a parser that ignored the value would still pass one of the two
  // turns.
  for (const bool on : {true, false}) {
    const ParsedCommandLine parsed = ParseCommandLine({"run.keys", "--motion", on ? "on" : "off"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.options.motion, on);
  }
  {
    // The pass number is the largest that fits 64 unsigned bits, and the word after "--" is the
    // script even though it begins with dashes.
    const ParsedCommandLine parsed =
        ParseCommandLine({"--shot", "18446744073709551615:x.png", "--", "--odd.keys"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.options.scriptPath, "--odd.keys");
    EXPECT_EQ(parsed.options.shots.at(0).pass, 18446744073709551615u);
  }
  {
    // A record of a stage the game does not ship is verified on its file.
    const ParsedCommandLine parsed =
        ParseCommandLine({"run.keys", "--verify", "--stage", "a.stage"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_TRUE(parsed.options.verify);
    EXPECT_EQ(parsed.options.stagePath, "a.stage");
  }
  // Help wins over a missing script and over an unknown option before it; whether an error is set
  // as well is not checked.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"run.keys", "--help"}, {"--bogus", "--help"}}) {
    EXPECT_TRUE(ParseCommandLine(args).options.help) << args[0];
  }
}

TEST(ReplayCommandLine, BadLines) {
  // A --shot value without a colon, or with an empty side, gets the "N:PATH" message; with both
  // sides present, a bad number gets "pass number". The twenty nines exceed 18446744073709551615,
  // so they must be refused, not wrapped. The last literal is split because the c would otherwise
  // be read as another hex digit of \xA0.
  const struct {
    std::vector<std::string> args;
    std::string messagePart;
  } cases[] = {
      {{}, "no script"},
      {{"a.keys", "b.keys"}, "more than one script"},
      {{"a.keys", "--bogus"}, "unknown option --bogus"},
      {{"a.keys", "--trace"}, "--trace needs a value"},
      {{"a.keys", "--calls", ""}, "--calls needs a value"},
      {{"a.keys", "--trace", "t", "--trace", "u"}, "--trace given twice"},
      {{"a.keys", "--sounds"}, "--sounds needs a value"},
      {{"a.keys", "--sounds", "s", "--sounds", "s"}, "--sounds given twice"},
      {{"a.keys", "--music"}, "--music needs a value"},
      {{"a.keys", "--music", "m", "--music", "m"}, "--music given twice"},
      {{"a.keys", "--assets", "x", "--assets", "y"}, "--assets given twice"},
      {{"a.keys", "--verify", "--trace", "t"}, "--verify writes no outputs"},
      {{"a.keys", "--verify", "--assets", "art"}, "loads no images"},
      {{"a.keys", "--shot", "x.png"}, "N:PATH"},
      {{"a.keys", "--motion", "yes"}, "--motion takes on or off"},
      {{"a.keys", "--motion", "on", "--motion", "off"}, "--motion given twice"},
      {{"a.keys", "--verify", "--motion", "on"}, "--verify writes no outputs"},
      {{"a.keys", "--shot", "5:"}, "N:PATH"},
      {{"a.keys", "--shot", ":x.png"}, "N:PATH"},
      {{"a.keys", "--shot", "0:x.png"}, "pass number"},
      {{"a.keys", "--shot", "-1:x.png"}, "pass number"},
      {{"a.keys", "--shot", "2x:x.png"}, "pass number"},
      {{"a.keys", "--shot", "99999999999999999999:x.png"}, "pass number"},
      // What a terminal would act on is quoted as escapes, and a long word is cut.
      {{"a.keys", "--x\x1b[2J"}, "unknown option --x\\x1b[2J"},
      {{"a.keys", "--shot", "7" + std::string(100000, '9') + ":x.png"}, "got \"7999"},
      {{"a.keys",
        "b\xC2\xA0"
        "c.keys"},
       "and b\\u00a0c.keys"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    // A failure here leaves the whole test, so later rows do not run; the lines below need the
    // message to exist.
    ASSERT_TRUE(parsed.error) << c.messagePart;
    EXPECT_NE(parsed.error->find(c.messagePart), std::string::npos) << *parsed.error;
    // The pass number of 100001 digits would break this limit if it were quoted whole.
    EXPECT_LT(parsed.error->size(), 200u) << *parsed.error;
  }
}

}  // namespace
}  // namespace replay
