/*
 * Runs a table of argument lists through ParseGameCommandLine and compares either the error text
 * or the options that come back, then checks that the usage text mentions the options. A row that
 * expects an error is checked for that text alone, so its remaining columns play no part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/command_line.h"

namespace sr {
namespace {

TEST(GameCommandLine, Cases) {
  const struct {
    std::vector<std::string> args;
    // The text must match in full. A control byte in an argument comes back spelled out: the byte
    // 0x1B is expected as the four characters \x1B.
    const char* error;  // nullptr when the line is good
    bool help, version;
    const char* settings;  // nullptr when not given
  } cases[] = {
      {{}, nullptr, false, false, nullptr},
      {{"--help"}, nullptr, true, false, nullptr},
      {{"--version"}, nullptr, false, true, nullptr},
      {{"--bogus", "--help"}, nullptr, true, false, nullptr},  // help beats mistakes
      {{"--settings", "my.ini"}, nullptr, false, false, "my.ini"},
      {{"--settings"}, "--settings needs a value", false, false, nullptr},
      {{"--settings", ""}, "--settings needs a value", false, false, nullptr},
      {{"--settings", "a", "--settings", "b"}, "--settings given twice", false, false, nullptr},
      {{"--bogus"}, "unknown option --bogus", false, false, nullptr},
      {{"-x"}, "unknown option -x", false, false, nullptr},
      {{"stray"}, "unexpected argument stray", false, false, nullptr},
      {{"--\x1b[31m"}, "unknown option --\\x1B[31m", false, false, nullptr},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    const ParsedGameCommandLine parsed = ParseGameCommandLine(c.args);
    if (c.error != nullptr) {
      ASSERT_TRUE(parsed.error.has_value());
      EXPECT_EQ(*parsed.error, c.error);
      continue;
    }
    // The streamed message is evaluated only when the check fails, which is exactly when there is
    // an error to dereference.
    EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
    EXPECT_EQ(parsed.options.help, c.help);
    EXPECT_EQ(parsed.options.version, c.version);
    EXPECT_EQ(parsed.options.settingsPath.has_value(), c.settings != nullptr);
    if (c.settings != nullptr) {
      EXPECT_EQ(*parsed.options.settingsPath, c.settings);
    }
  }
}

TEST(GameCommandLine, UsageNamesEveryOption) {
  for (const char* option : {"--settings", "--version", "--help"}) {
    // A substring is enough, so the wording around an option can change freely.
    EXPECT_NE(std::string(kGameUsage).find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace sr
