// The records folder at the start of a session, one row per thing a start may
// find there: a .partial that a running game holds stays as it is; one that a
// killed session left becomes the record that session would have written;
// one that claims more passes than its check lines vouch for is closed at
// once, without being played; anything else is left alone in one line.
#include "record/records_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "record/record_check.h"
#include "record/record_file.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] = "# scroll-runner record 1\n";

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A short session's record as the game writes it, and the same without its
// last `cut` lines: what a session killed before its end leaves.
struct ShortSession {
  std::string record;
  std::string WithoutLastLines(int cut) const {
    std::size_t end = record.size();
    for (int i = 0; i <= cut; ++i) end = record.rfind('\n', end - 1);
    return record.substr(0, end + 1);
  }
};

ShortSession RecordOfAShortSession(const fs::path& folder) {
  RecordedRun run("1 enter\n29 right\n", RecordPlace{"", (folder / "short.keys").string()});
  run.Run();
  EXPECT_TRUE(run.logged_.empty());
  ShortSession session{ReadText(folder / "short.keys")};
  fs::remove(folder / "short.keys");
  return session;
}

TEST(RecordsFolder, WhatAStartDoesWithEachPartialItFinds) {
  const fs::path root = testsupport::ProcessTempDir() / "records-folder";
  fs::remove_all(root);
  fs::create_directories(root);
  // Killed in its first half second: no check line yet, and its closing
  // lines and the check of its last pass are still to come.
  const ShortSession session = RecordOfAShortSession(root);
  ASSERT_TRUE(session.record.ends_with("# passes 30\n# result none\n")) << session.record;
  const std::string killed = session.WithoutLastLines(3);
  ASSERT_EQ(killed.find("# check"), std::string::npos) << killed;
  const std::string billions = std::string(kHeader) + "1000000000 right\n1000000000 right\n";
  const std::string pastItsCheck =
      std::string(kHeader) + "600\n# check 600 0123456789abcdef\n" + "1000000000 right\n";
  std::unique_ptr<RecordFile> running;

  const struct {
    const char* name;
    std::function<void(const fs::path& partial)> make;  // puts the .partial there
    std::optional<std::string> record;                  // what becomes of it; nullopt: none
    bool partialStays;
    std::string problem;  // a part of the one line said; "" for none
  } rows[] = {
      {"left by a killed session", [&](const fs::path& p) { Write(p, killed); }, session.record,
       false, ""},
      {"killed while writing a line", [&](const fs::path& p) { Write(p, killed + "12 ri"); },
       session.record, false, ""},
      {"held by a running game",
       [&](const fs::path& p) {
         running = std::make_unique<RecordFile>();
         const std::string name = p.string();
         ASSERT_TRUE(running->OpenNamed(name.substr(0, name.size() - 8))) << running->error();
         ASSERT_TRUE(running->Append(killed));
       },
       std::nullopt, true, ""},
      {"a billion passes a line, no check line", [&](const fs::path& p) { Write(p, billions); },
       billions + "# result none\n", false, ""},
      {"key lines far past their last check", [&](const fs::path& p) { Write(p, pastItsCheck); },
       pastItsCheck + "# result none\n", false, ""},
      {"no whole key line", [&](const fs::path& p) { Write(p, std::string(kHeader) + "12"); },
       std::nullopt, false, ""},
      {"its record there already",
       [&](const fs::path& p) {
         Write(p, killed);
         Write(p.parent_path() / p.stem(), "another record\n");
       },
       "another record\n", true, "exists"},
      {"a named pipe", [&](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       std::nullopt, true, "not a regular file (a named pipe); left alone"},
      {"a folder", [&](const fs::path& p) { fs::create_directory(p); }, std::nullopt, true,
       "not a regular file (a folder); left alone"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path folder = root / "records";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path partial = folder / "20260101-000000.keys.partial";
    const fs::path record = folder / "20260101-000000.keys";
    row.make(partial);
    const std::string before = fs::is_regular_file(partial) ? ReadText(partial) : "";

    const std::string problems = TidyRecordsFolder(folder.string() + "/", 200);

    EXPECT_EQ(LineCount(problems), row.problem.empty() ? 0u : 1u) << problems;
    EXPECT_NE(problems.find(row.problem), std::string::npos) << problems;
    EXPECT_EQ(fs::exists(fs::symlink_status(partial)), row.partialStays);
    if (row.partialStays && fs::is_regular_file(partial)) {
      EXPECT_EQ(ReadText(partial), before);
    }
    ASSERT_EQ(fs::exists(record), row.record.has_value());
    if (row.record) {
      EXPECT_EQ(ReadText(record), *row.record);
    }
    running.reset();
  }
  // What a killed session left verifies like any record.
  EXPECT_EQ(VerifyRecordText(session.record).status, 0);
  fs::remove_all(root);
}

// A folder full of killed sessions is tidied a bounded part at a time: each
// start takes up to its share, stops between two files when told, says that
// it stopped, and the next start goes on from what this one left.
TEST(RecordsFolder, TidyingInPartsGoesOnAtTheNextStart) {
  const fs::path root = testsupport::ProcessTempDir() / "records-in-parts";
  fs::remove_all(root);
  fs::create_directories(root / "records");
  const std::string folder = (root / "records").string() + "/";
  const auto partials = [&] {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(root / "records")) {
      count += entry.path().extension() == ".partial" ? 1 : 0;
    }
    return count;
  };
  for (int i = 0; i < 5; ++i) {
    Write(folder + "2026010" + std::to_string(i) + "-000000.keys.partial",
          std::string(kHeader) + "30\n");
  }
  const std::string stoppedLine =
      " killed sessions' records in " + folder + " for now; the rest at the next start\n";
  TidyBounds two;
  two.maxPartials = 2;
  EXPECT_EQ(TidyRecordsFolder(folder, 200, two), "tidied 2" + stoppedLine);
  EXPECT_EQ(partials(), 3u);
  int asked = 0;
  TidyBounds oneFile;
  oneFile.goOn = [&asked] { return asked++ < 1; };
  EXPECT_EQ(TidyRecordsFolder(folder, 200, oneFile), "tidied 1" + stoppedLine);
  EXPECT_EQ(partials(), 2u);
  EXPECT_EQ(TidyRecordsFolder(folder, 200, two), "");
  EXPECT_EQ(partials(), 0u);
  fs::remove_all(root);
}

}  // namespace
}  // namespace sr
