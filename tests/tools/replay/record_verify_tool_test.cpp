// scroll-runner-replay RECORD --verify, run as a program: its exit status and
// its one line for records that match, differ or are not records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/tool_run.h"

namespace replay {
namespace {

namespace fs = std::filesystem;

TEST(RecordVerifyTool, Verdicts) {
  const fs::path dir = testsupport::ProcessTempDir() / "record-verify-tool";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string header = "# scroll-runner record 1\n# recorded 2026-12-15T10:00:00Z\n";
  const std::string win = ReadFile(fs::path(REPLAY_EXAMPLES_DIR) / "win.keys");
  // "1 0 40 352 352 40 0 0 0 0 120 0 0 0" is the first pass on the menu.
  const struct {
    const char* name;
    std::string text;
    int exitCode;
    std::string out;  // a part of standard output
    std::string err;  // a part of standard error
  } cases[] = {
      {"one pass", header + "1\n# check 1 6c23102069c343d9\n# passes 1\n# result none\n", 0,
       "one pass.keys: 1 passes, 1 checks, result none\n", ""},
      {"the winning run's keys alone", header + win, 3,
       ": incomplete record: no check line, no \"# passes\" line, no \"# result\" line\n", ""},
      {"a check that differs", header + "1\n# check 1 6c23102069c343d8\n", 3,
       "a check that differs.keys: check at pass 1 differs\n", ""},
      {"no header", "1\n# check 1 6c23102069c343d9\n", 2, "", "not a scroll-runner record"},
      {"a bad check line", header + "1\n# check one 6c23102069c343d9\n", 2, "", "line 4: "},
      {"CR LF line ends",
       "# scroll-runner record 1\r\n1\r\n# check 1 6c23102069c343d9\r\n# passes 1\r\n# result "
       "none\r\n",
       0, "CR LF line ends.keys: 1 passes, 1 checks, result none\n", ""},
      {"a speed no game plays at",
       header + "# assist speed 250\n1\n# check 1 6c23102069c343d9\n# passes 1\n# result none\n", 2,
       "", "line 3: an assist speed line is \"# assist speed PERCENT\", PERCENT from 1 to 100"},
      {"cut before its result line", header + "1\n# check 1 6c23102069c343d9\n# passes 1\n", 3,
       ": incomplete record: no \"# result\" line\n", ""},
  };
  for (const auto& c : cases) {
    const fs::path record = dir / (std::string(c.name) + ".keys");
    std::ofstream(record, std::ios::binary) << c.text;
    const ToolResult result =
        RunShell(Quoted(REPLAY_EXE) + " " + Quoted(record.string()) + " --verify", dir);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err;
    EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << ": " << result.out;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
  }
  // What is no file is not read: a pipe with no writer would wait for ever,
  // a device would give bytes without end.
  ASSERT_EQ(mkfifo((dir / "pipe.keys").c_str(), 0600), 0);
  for (const std::string& path : {(dir / "pipe.keys").string(), std::string("/dev/zero")}) {
    const ToolResult result = RunShell(Quoted(REPLAY_EXE) + " " + Quoted(path) + " --verify", dir);
    EXPECT_EQ(result.exitCode, 2) << path;
    EXPECT_NE(result.err.find(path + ": cannot read the record: not a regular file ("),
              std::string::npos)
        << result.err;
  }
  fs::remove_all(dir);
}

// Every other option beside --verify, before or after the record: the
// tool either verifies (one verdict line, status 0) or refuses the command
// line in one line with status 2; it writes no output file and leaves the
// record as it was.
TEST(RecordVerifyTool, EveryOptionBesideVerifyWorksOrIsRefusedInOneLine) {
  const fs::path dir = fs::path(::testing::TempDir()) / "record-verify-options";
  fs::remove_all(dir);
  const fs::path work = dir / "work";  // the tool's working folder
  fs::create_directories(work);
  const std::string record =
      "# scroll-runner record 1\n1\n# check 1 6c23102069c343d9\n# passes 1\n# result none\n";
  std::ofstream(work / "run.keys", std::ios::binary) << record;
  const std::string stage = Quoted((fs::path(REPLAY_EXAMPLES_DIR) / "../stages").string());
  const struct {
    std::string options;
    int exitCode;
  } rows[] = {
      {"", 0},
      {"--verify", 0},
      {"--trace out.trace", 2},
      {"--trace -", 2},
      {"--trace run.keys", 2},
      {"--calls out.calls", 2},
      {"--sounds out.sounds", 2},
      {"--music out.music", 2},
      {"--shot 1:out.png", 2},
      {"--shot 1:out.png --shot 2:out2.png", 2},
      {"--assets .", 2},
      {"--language en", 2},
      {"--language xx", 2},
      {"--motion on", 2},
      // A stage named beside --verify is one more stage a record may be of.
      {"--stage " + stage + "/01-first-steps.stage", 0},
      {"--stage", 2},
      {"--trace", 2},
      {"--frobnicate", 2},
      {"other.keys", 2},
  };
  for (const auto& row : rows) {
    for (const bool before : {false, true}) {
      const std::string command =
          "cd " + Quoted(work.string()) + " && " +
          (before ? Quoted(REPLAY_EXE) + " " + row.options + " run.keys --verify"
                  : Quoted(REPLAY_EXE) + " run.keys --verify " + row.options);
      const ToolResult result = RunShell(command, dir);
      const std::string where = row.options + (before ? " (before)" : " (after)");
      if (row.options == "--stage" || row.options == "--trace") {
        // Before the record, the option takes the record as its value.
        EXPECT_NE(result.exitCode, 0) << where;
      } else {
        EXPECT_EQ(result.exitCode, row.exitCode) << where << ": " << result.err;
      }
      const std::string& said = result.exitCode == 0 ? result.out : result.err;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << where << ": " << said;
      if (result.exitCode == 0) {
        EXPECT_EQ(result.out, "run.keys: 1 passes, 1 checks, result none\n") << where;
        EXPECT_EQ(result.err, "") << where;
      } else {
        EXPECT_EQ(result.out, "") << where;
      }
      EXPECT_EQ(ReadFile(work / "run.keys"), record) << where;
      std::size_t files = 0;
      for ([[maybe_unused]] const auto& entry : fs::directory_iterator(work)) ++files;
      EXPECT_EQ(files, 1u) << where << ": an output file was made";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace replay
