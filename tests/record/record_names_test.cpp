// The names records get: the later records of a session named by --record,
// and a record's name in the records folder when its start time is taken;
// what a session does when something is already where its record would go;
// and the record file itself, which holds its lock while it grows and
// replaces the player's file only once it is whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/system.h"
#include "record/record_check.h"
#include "record/record_file.h"
#include "record/session_record.h"
#include "tests/support/paused_session.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

TEST(RecordNames, LaterRecordsOfASessionGoBesideTheFirst) {
  const struct {
    std::string path;
    std::size_t n;
    std::string name;
  } cases[] = {
      {"run.keys", 1, "run.keys"},
      {"run.keys", 2, "run-2.keys"},
      {"run.keys", 3, "run-3.keys"},
      {"run.keys", 12, "run-12.keys"},
      {"/home/p/records/run.keys", 2, "/home/p/records/run-2.keys"},
      {"run", 1, "run"},
      {"run", 2, "run-2"},
      {"run.txt", 2, "run.txt-2"},
      {"records.d/run", 2, "records.d/run-2"},
      {"records.d/run.keys", 2, "records.d/run-2.keys"},
      {"records.keys/run", 2, "records.keys/run-2"},
      {".keys", 2, ".keys-2"},  // nothing before the ending to number
      {"a.keys", 2, "a-2.keys"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberedRecordPath(c.path, c.n), c.name) << c.path << " #" << c.n;
  }
}

TEST(RecordNames, AStartTimeTakenGetsTheNextFreeNumber) {
  const fs::path root = testsupport::ProcessTempDir() / "record-names";
  const std::string stamp = "20261215-100000";
  const struct {
    const char* name;
    std::vector<std::string> taken;
    std::string free;
  } cases[] = {
      {"nothing taken", {}, stamp + ".keys"},
      {"the record", {stamp + ".keys"}, stamp + "-2.keys"},
      {"a record being written", {stamp + ".keys.partial"}, stamp + "-2.keys"},
      {"the first two", {stamp + ".keys", stamp + "-2.keys.partial"}, stamp + "-3.keys"},
      {"only the second", {stamp + "-2.keys"}, stamp + ".keys"},
      {"another second", {"20261215-100001.keys"}, stamp + ".keys"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    for (const std::string& name : c.taken) std::ofstream(root / name) << "taken\n";
    const std::string folder = root.string() + "/";
    EXPECT_EQ(FreeRecordPath(folder, stamp), folder + c.free) << c.name;
  }
  fs::remove_all(root);
}

// What is at a path, to tell that nothing there changed: a file's bytes, a
// link's target, or the kind of thing it is.
std::string Describe(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
  if (fs::is_regular_file(status)) return "file " + ReadText(path);
  if (fs::is_fifo(status)) return "named pipe";
  if (fs::is_directory(status)) return "folder";
  return fs::exists(status) ? "something" : "nothing";
}

// A session named by --record run.keys, with a fresh start from the pause
// that begins its second record, where things are already there.
TEST(RecordNames, ASessionTakesNothingThatIsThereButThePlayersOwnFile) {
  const fs::path folder = testsupport::ProcessTempDir() / "record-names-taken";
  const auto file = [](const std::string& bytes) {
    return [bytes](const fs::path& p) { std::ofstream(p, std::ios::binary) << bytes; };
  };
  const auto link = [](const std::string& target) {
    return [target](const fs::path& p) { fs::create_symlink(target, p); };
  };
  const auto pipe = [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); };
  const auto dir = [](const fs::path& p) { fs::create_directory(p); };
  using Make = std::function<void(const fs::path&)>;
  const struct {
    const char* name;
    std::map<std::string, Make> there;
    std::vector<std::string> records;  // the session's, in order; none when refused
    std::string said;                  // a part of the one line said; "" for none
  } rows[] = {
      {"nothing", {}, {"run.keys", "run-2.keys"}, ""},
      {"run-2.keys", {{"run-2.keys", file("kept\n")}}, {"run.keys", "run-3.keys"}, ""},
      {"run-2.keys.partial",
       {{"run-2.keys.partial", file("kept\n")}},
       {"run.keys", "run-3.keys"},
       ""},
      {"run-2.keys, a link to nothing",
       {{"run-2.keys", link("gone.keys")}},
       {"run.keys", "run-3.keys"},
       ""},
      {"the player's run.keys",
       {{"run.keys", file("an older run\n")}},
       {"run.keys", "run-2.keys"},
       ""},
      {"run.keys.partial",
       {{"run.keys.partial", file("kept\n")}},
       {},
       "run.keys.partial: it exists"},
      {"run.keys, a link to a file",
       {{"elsewhere.keys", file("kept\n")}, {"run.keys", link("elsewhere.keys")}},
       {},
       "run.keys is a symbolic link"},
      {"run.keys, a link to /dev/null",
       {{"run.keys", link("/dev/null")}},
       {},
       "run.keys is a symbolic link"},
      {"run.keys, a named pipe", {{"run.keys", pipe}}, {}, "run.keys is a named pipe"},
      {"run.keys, a folder", {{"run.keys", dir}}, {}, "run.keys is a folder"},
  };
  std::vector<PausedSession::Pass> passes;
  for (const KeyMask keys : PassKeys("1 enter\n30 right\n")) passes.push_back({keys, false});
  constexpr KeyMask kBackspace = 1 << 6;
  passes.push_back({0, true});            // the pause begins
  passes.push_back({kBackspace, false});  // and leaves for the menu: a fresh start
  for (int i = 0; i < 10; ++i) passes.push_back({0, false});

  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::map<std::string, std::string> before;
    for (const auto& [name, make] : row.there) {
      make(folder / name);
      before[name] = Describe(folder / name);
    }
    PausedSession session(passes, RecordPlace{"", (folder / "run.keys").string()});
    session.Run();

    std::vector<std::string> records;
    for (const std::string& path : session.paths()) {
      records.push_back(fs::path(path).filename().string());
      const RecordVerdict verdict = VerifyRecordText(ReadText(path));
      EXPECT_EQ(verdict.status, 0) << path << ": " << verdict.message;
    }
    EXPECT_EQ(records, row.records);
    if (row.said.empty()) {
      EXPECT_TRUE(session.logged().empty()) << session.logged().front();
    } else {
      ASSERT_EQ(session.logged().size(), 1u);
      EXPECT_NE(session.logged()[0].find(row.said), std::string::npos) << session.logged()[0];
      EXPECT_TRUE(session.logged()[0].ends_with("; the game goes on without a record"));
    }
    for (const auto& [name, was] : before) {
      if (std::find(records.begin(), records.end(), name) == records.end()) {
        EXPECT_EQ(Describe(folder / name), was) << name;
      }
    }
    // Nothing else is left behind: no .partial, no temporary file.
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(before.count(name) == 1 ||
                  std::find(records.begin(), records.end(), name) != records.end())
          << name;
    }
  }
  fs::remove_all(folder);
}

// The player's file is not touched before the record is whole: the record
// grows beside it, locked, and takes its place at the end.
TEST(RecordFile, GrowsLockedBesideThePlayersFileAndReplacesItOnlyWhenWhole) {
  const fs::path folder = testsupport::ProcessTempDir() / "record-file-lock";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path named = folder / "run.keys";
  const fs::path partial = folder / "run.keys.partial";
  std::ofstream(named, std::ios::binary) << "an older run\n";

  // Another open file of the same .partial, as another copy of the game
  // would open it.
  const auto lockedElsewhere = [&partial] {
    const int fd = open(partial.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    std::string why;
    const base::FileLock lock = base::TryLockFile(fd, why);
    close(fd);
    return lock == base::FileLock::HeldElsewhere;
  };
  {
    RecordFile record;
    ASSERT_TRUE(record.OpenNamed(named.string())) << record.error();
    ASSERT_TRUE(record.Append("# scroll-runner record 1\n"));
    EXPECT_EQ(ReadText(named), "an older run\n");
    EXPECT_EQ(ReadText(partial), "# scroll-runner record 1\n");
    EXPECT_TRUE(lockedElsewhere());
    ASSERT_TRUE(record.Finish()) << record.error();
    EXPECT_EQ(ReadText(named), "# scroll-runner record 1\n");
    EXPECT_FALSE(fs::exists(partial));
  }
  {
    // A record that is never finished stays as its .partial, and its lock
    // goes with it.
    RecordFile record;
    ASSERT_TRUE(record.OpenFree(StampedRecordNames(folder.string() + "/", "later"), 1));
    EXPECT_EQ(record.path(), folder.string() + "/later.keys");
    ASSERT_TRUE(record.Append("1\n"));
  }
  const fs::path left = folder / "later.keys.partial";
  EXPECT_EQ(ReadText(left), "1\n");
  const int fd = open(left.c_str(), O_RDONLY | O_CLOEXEC);
  std::string why;
  EXPECT_EQ(base::TryLockFile(fd, why), base::FileLock::Taken);
  close(fd);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace sr
