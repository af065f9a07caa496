// scroll-runner-replay RECORD --verify, run as a program: its exit status and
// its one line for records that match, differ or are not records.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace replay
