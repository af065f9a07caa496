/*
 * Checks how ParseGameCommandLine turns a list of arguments into either an error text or a set of
 * options, and that the usage text keeps up with the options. The parsing tests are tables: a row
 * holds the arguments, without a program name in front, and what should come of them. A loop
 * parses the row and takes one of two ways: with an error text expected only that text is
 * compared, and with nullptr the options the table has columns for. Error texts are compared
 * whole, so rewording one in the parser means changing its rows here. The tests share no state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main/command_line.h"

namespace sr {
namespace {

// The general rules: help wins over an unknown option, a switch such as --mute may be repeated,
// but an option with a value may not, and an empty value counts as a missing one. An unprintable
// byte comes back spelled out in the error: the one byte 0x1b in the argument is expected as the
// four characters \x1b in the text.
TEST(GameCommandLine, Cases) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // nullptr when the line is good
    bool help, version;
    const char* settings;  // nullptr when not given
    // Rows are filled by position, so this stays last: a row that stops after settings gets false
    // here, and only the rows about --mute spell it out.
    bool mute = false;
  } cases[] = {
      {{}, nullptr, false, false, nullptr},
      {{"--help"}, nullptr, true, false, nullptr},
      {{"--version"}, nullptr, false, true, nullptr},
      {{"--bogus", "--help"}, nullptr, true, false, nullptr},  // help beats mistakes
      {{"--settings", "my.ini"}, nullptr, false, false, "my.ini"},
      {{"--mute", "--settings", "s.ini"}, nullptr, false, false, "s.ini", true},
      {{"--mute", "--mute"}, nullptr, false, false, nullptr, true},  // saying it twice is no harm
      {{"--mute=on"}, "unknown option --mute=on", false, false, nullptr},
      {{"--settings"}, "--settings needs a value", false, false, nullptr},
      {{"--settings", ""}, "--settings needs a value", false, false, nullptr},
      {{"--settings", "a", "--settings", "b"}, "--settings given twice", false, false, nullptr},
      {{"--bogus"}, "unknown option --bogus", false, false, nullptr},
      {{"-x"}, "unknown option -x", false, false, nullptr},
      {{""}, "unexpected argument ", false, false, nullptr},
      {{"--\x1b[31m"}, "unknown option --\\x1b[31m", false, false, nullptr},
  };
  for (const auto& c : cases) {
    // The joined arguments label any failure in this round of the loop: the row with --mute twice
    // shows as "--mute --mute ". The row without arguments shows an empty label.
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    const ParsedGameCommandLine parsed = ParseGameCommandLine(c.args);
    if (c.error != nullptr) {
      // An ASSERT, because the next line reads the error: without one the test ends here, and the
      // rows after it are not run.
      ASSERT_TRUE(parsed.error.has_value());
      EXPECT_EQ(*parsed.error, c.error);
      // The options are not looked at after an error, so the flags in such a row are only there to
      // fill the columns.
      continue;
    }
    // The message after << is evaluated only when the check fails, which is just when there is an
    // error to read.
    EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
    EXPECT_EQ(parsed.options.help, c.help);
    EXPECT_EQ(parsed.options.version, c.version);
    EXPECT_EQ(parsed.options.mute, c.mute);
    EXPECT_EQ(parsed.options.settingsPath.has_value(), c.settings != nullptr);
    if (c.settings != nullptr) {
      EXPECT_EQ(*parsed.options.settingsPath, c.settings);
    }
  }
}

TEST(GameCommandLine, FullscreenOrWindow) {
  const struct {
    std::vector<std::string> args;
    // Three answers, not two: nullopt means that neither option was given, which must stay
    // distinct from false, the answer to --window.
    std::optional<bool> fullscreen;
    const char* error;
  } cases[] = {
      {{}, std::nullopt, nullptr},
      {{"--fullscreen"}, true, nullptr},
      {{"--window"}, false, nullptr},
      {{"--window", "--window"}, false, nullptr},
      {{"--fullscreen", "--window"},
       std::nullopt,
       "--fullscreen and --window contradict each other"},
  };
  for (const auto& c : cases) {
    const ParsedGameCommandLine parsed = ParseGameCommandLine(c.args);
    if (c.error != nullptr) {
      // A missing error becomes an empty text, which matches no error expected here, so the row
      // fails without reading an empty optional and the loop goes on.
      EXPECT_EQ(parsed.error.value_or(""), c.error);
    } else {
      EXPECT_FALSE(parsed.error.has_value());
      EXPECT_EQ(parsed.options.fullscreen, c.fullscreen);
    }
  }
}

TEST(GameCommandLine, Record) {
  const struct {
    std::vector<std::string> args;
    // Compared as an optional, so a good row also proves absence: --no-record must leave the path
    // unset, not empty.
    std::optional<std::string> recordPath;
    bool noRecord;
    const char* error;
  } cases[] = {
      {{}, std::nullopt, false, nullptr},
      {{"--record", "run.keys"}, "run.keys", false, nullptr},
      {{"--no-record"}, std::nullopt, true, nullptr},
      {{"--record"}, std::nullopt, false, "--record needs a value"},
      {{"--record", "a", "--record", "b"}, std::nullopt, false, "--record given twice"},
      {{"--record", "a", "--no-record"},
       std::nullopt,
       false,
       "--record and --no-record contradict each other"},
  };
  for (const auto& c : cases) {
    const ParsedGameCommandLine parsed = ParseGameCommandLine(c.args);
    if (c.error != nullptr) {
      EXPECT_EQ(parsed.error.value_or(""), c.error);
    } else {
      EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
      EXPECT_EQ(parsed.options.recordPath, c.recordPath);
      EXPECT_EQ(parsed.options.noRecord, c.noRecord);
    }
  }
}

// The options may come in any order, and a bare name counts as --watch in the conflicts too: "r
// --record s.keys" gets the same error as the spelled-out form. Two records are refused with the
// second one named, except that --watch itself given twice has its own text.
TEST(GameCommandLine, Watch) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> watchPath;
    // Normal is expected both without --speed and with --speed 1, so this column can't tell the
    // two apart; "--speed 2" without a record is an error instead.
    WatchSpeed speed;
    const char* error;
  } cases[] = {
      {{"--watch", "run.keys"}, "run.keys", WatchSpeed::Normal, nullptr},
      {{"--watch", "r", "--speed", "0.5"}, "r", WatchSpeed::Half, nullptr},
      {{"--speed", "2", "--watch", "r"}, "r", WatchSpeed::Double, nullptr},
      {{"--watch", "r", "--speed", "4", "--mute", "--window"}, "r", WatchSpeed::Quadruple, nullptr},
      {{"--watch", "r", "--speed", "1"}, "r", WatchSpeed::Normal, nullptr},
      // A record named alone, as a file manager opens it, is watched the same way.
      {{"run.keys"}, "run.keys", WatchSpeed::Normal, nullptr},
      {{"/home/me/My Records/run 1.keys"},
       "/home/me/My Records/run 1.keys",
       WatchSpeed::Normal,
       nullptr},
      {{"--speed", "2", "r", "--settings", "s.ini"}, "r", WatchSpeed::Double, nullptr},
      {{"a", "b"}, std::nullopt, WatchSpeed::Normal, "one record to watch at a time: b"},
      {{"a", "--watch", "b"}, std::nullopt, WatchSpeed::Normal, "one record to watch at a time: b"},
      {{"--watch", "a", "b"}, std::nullopt, WatchSpeed::Normal, "one record to watch at a time: b"},
      {{"r", "--record", "s.keys"},
       std::nullopt,
       WatchSpeed::Normal,
       "--watch writes no record: no --record"},
      {{"--watch"}, std::nullopt, WatchSpeed::Normal, "--watch needs a value"},
      {{"--watch", ""}, std::nullopt, WatchSpeed::Normal, "--watch needs a value"},
      {{"--watch", "a", "--watch", "b"}, std::nullopt, WatchSpeed::Normal, "--watch given twice"},
      {{"--watch", "r", "--speed"}, std::nullopt, WatchSpeed::Normal, "--speed needs a value"},
      {{"--watch", "r", "--speed", "3"},
       std::nullopt,
       WatchSpeed::Normal,
       "--speed is 0.5, 1, 2 or 4, not 3"},
      {{"--watch", "r", "--speed", "1", "--speed", "2"},
       std::nullopt,
       WatchSpeed::Normal,
       "--speed given twice"},
      {{"--speed", "2"}, std::nullopt, WatchSpeed::Normal, "--speed goes with --watch"},
      {{"--watch", "r", "--record", "s.keys"},
       std::nullopt,
       WatchSpeed::Normal,
       "--watch writes no record: no --record"},
      {{"--no-record", "--watch", "r"},
       std::nullopt,
       WatchSpeed::Normal,
       "--watch writes no record: no --no-record"},
  };
  for (const auto& c : cases) {
    const ParsedGameCommandLine parsed = ParseGameCommandLine(c.args);
    if (c.error != nullptr) {
      EXPECT_EQ(parsed.error.value_or(""), c.error);
    } else {
      EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
      EXPECT_EQ(parsed.options.watchPath, c.watchPath);
      EXPECT_EQ(parsed.options.speed, c.speed);
    }
  }
}

// A bare name is sorted by its ending, while --stage takes any name, "plain-name" included. The
// ending alone is no stage: ".stage" has nothing before it and goes to watchPath. A stage and a
// record may be given together, and then both paths are set.
TEST(GameCommandLine, Stage) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> stagePath;
    std::optional<std::string> watchPath;
    const char* error;
  } cases[] = {
      {{"--stage", "my.stage"}, "my.stage", std::nullopt, nullptr},
      {{"--stage", "plain-name"}, "plain-name", std::nullopt, nullptr},
      // A stage file named alone, as a file manager opens it, is played.
      {{"/home/me/My Stages/hill 2.stage"},
       "/home/me/My Stages/hill 2.stage",
       std::nullopt,
       nullptr},
      {{"hill.stage", "run.keys"}, "hill.stage", "run.keys", nullptr},
      {{"--stage", "hill.stage", "--watch", "r"}, "hill.stage", "r", nullptr},
      {{".stage"}, std::nullopt, ".stage", nullptr},
      {{"--stage"}, std::nullopt, std::nullopt, "--stage needs a value"},
      {{"--stage", ""}, std::nullopt, std::nullopt, "--stage needs a value"},
      {{"--stage", "a", "--stage", "b"}, std::nullopt, std::nullopt, "--stage given twice"},
      {{"a.stage", "b.stage"}, std::nullopt, std::nullopt, "one stage at a time: b.stage"},
  };
  for (const auto& c : cases) {
    const ParsedGameCommandLine parsed = ParseGameCommandLine(c.args);
    if (c.error != nullptr) {
      EXPECT_EQ(parsed.error.value_or(""), c.error);
    } else {
      EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
      // The first argument names the row in a failure, so a good row in this table needs at least
      // one.
      EXPECT_EQ(parsed.options.stagePath, c.stagePath) << c.args[0];
      EXPECT_EQ(parsed.options.watchPath, c.watchPath) << c.args[0];
    }
  }
}

// A shared stage named alone, as a file manager opens it, is opened alone.
TEST(GameCommandLine, SharedStage) {
  // Shared and plain stages count together towards the one stage allowed, and the error names
  // whichever came second. Beside --watch it is the shared stage that is named, though it came
  // first.
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> sharedPath;
    const char* error;
  } cases[] = {
      {{"/home/me/Downloads/hill 2.srstage"}, "/home/me/Downloads/hill 2.srstage", nullptr},
      {{"--window", "--mute", "hill.srstage"}, "hill.srstage", nullptr},
      {{"a.srstage", "b.srstage"}, std::nullopt, "one stage at a time: b.srstage"},
      {{"a.stage", "b.srstage"}, std::nullopt, "one stage at a time: b.srstage"},
      {{"a.srstage", "b.stage"}, std::nullopt, "one stage at a time: b.stage"},
      {{"a.srstage", "--watch", "r.keys"},
       std::nullopt,
       "a shared stage is opened alone: a.srstage"},
  };
  for (const auto& c : cases) {
    const ParsedGameCommandLine parsed = ParseGameCommandLine(c.args);
    if (c.error != nullptr) {
      EXPECT_EQ(parsed.error.value_or(""), c.error);
    } else {
      EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
      EXPECT_EQ(parsed.options.sharedStagePath, c.sharedPath) << c.args[0];
      // The name must land in sharedStagePath alone: "hill.srstage" taken as a record or a plain
      // stage as well would fail here.
      EXPECT_FALSE(parsed.options.watchPath) << c.args[0];
      EXPECT_FALSE(parsed.options.stagePath) << c.args[0];
    }
  }
  // Shared stages are opened by bare name in the rows above, so the list of options in the next
  // test would not notice if the usage text dropped them.
  EXPECT_NE(std::string(kGameUsage).find("FILE.srstage"), std::string::npos);
}

TEST(GameCommandLine, UsageNamesEveryOption) {
  // The list is kept by hand: a new option is checked against the usage text only once it is added
  // here.
  for (const char* option :
       {"--settings", "--fullscreen", "--window", "--mute", "--record", "--no-record", "--watch",
        "--speed", "--stage", "--version", "--help"}) {
    EXPECT_NE(std::string(kGameUsage).find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace sr
