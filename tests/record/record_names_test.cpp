// The names records get: the later records of a session named by --record,
// and a record's name in the records folder when its start time is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/player/record_file.h"
#include "record/session_record.h"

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
  const fs::path root = fs::path(::testing::TempDir()) / "record-names";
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
    EXPECT_EQ(kit::FreeRecordPath(folder, stamp), folder + c.free) << c.name;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace sr
