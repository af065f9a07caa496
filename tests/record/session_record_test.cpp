// Session records through the real frame loop on the recording kit: the
// record of a played script, checked the way scroll-runner-replay --verify
// checks it; records changed or cut short; folders that cannot be written.
#include "record/session_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/trace_line.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/record_check.h"
#include "record/record_file.h"
#include "record/records_folder.h"
#include "tests/support/game_harness.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// Plays key scripts through the frame loop with a recorder attached, then reads the written file
// back and checks its text, its verdict and what is left in the folder. Each test works in a
// folder of its own, emptied before and removed after. WinRecord gives several tests one complete
// record, which they compare, edit, or cut and plant as a .partial for TidyRecordsFolder to close.
// WinRecord leaves its own file in the folder, so a test that plants files must empty the folder
// after calling it.
class SessionRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two tests of this fixture never share a
    // folder.
    folder_ =
        testsupport::ProcessTempDir() /
        ("records-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An earlier run that died before TearDown may have left files here; they would upset the
    // tests that count or list what the folder holds.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The record of the winning example, and the pass its GAME CLEAR appeared.
  std::string WinRecord(std::uint64_t* clearPass = nullptr) {
    // Only the folder is given and the path is empty, so the recorder picks the file's name
    // itself; that is why the name is read back from paths() below.
    RecordedRun run(ReadText(fs::path(EXAMPLES_DIR) / "win.keys"),
                    RecordPlace{folder_.string() + "/", ""});
    run.Run();
    EXPECT_TRUE(run.logged_.empty());
    EXPECT_EQ(run.recorder_.paths().size(), 1u);
    if (clearPass != nullptr) *clearPass = run.clearPass_;
    // at() throws when no record was made, so a failed recording ends the test instead of reading
    // past an empty list.
    return ReadText(run.recorder_.paths().at(0));
  }

  fs::path folder_;
};

TEST_F(SessionRecordTest, WinningRunRecordsItsKeysAndVerifies) {
  std::uint64_t clearPass = 0;
  const std::string record = WinRecord(&clearPass);
  // Zero would mean that GAME CLEAR never appeared, and the comparison with the result line below
  // would then prove nothing.
  ASSERT_GT(clearPass, 0u);
  EXPECT_TRUE(record.starts_with("# scroll-runner record 1\n# recorded "));
  // Compared pass by pass and not as text, because the record also carries a header, check lines
  // and closing lines.
  EXPECT_EQ(PassKeys(record), PassKeys(ReadText(fs::path(EXAMPLES_DIR) / "win.keys")));
  const std::string end = "# check 2501 ";
  EXPECT_NE(record.find("# check 600 "), std::string::npos);
  EXPECT_NE(record.find(end), std::string::npos);
  EXPECT_TRUE(
      record.ends_with("# passes 2501\n# result clear " + std::to_string(clearPass) + "\n"));
  const sr::RecordVerdict verdict = sr::VerifyRecordText(record);
  EXPECT_EQ(verdict.status, 0) << verdict.message;
  // Five checks for 2501 passes: those at 600, 1200, 1800 and 2400, and one more at the last pass,
  // 2501.
  EXPECT_EQ(verdict.message, "2501 passes, 5 checks, result clear " + std::to_string(clearPass));
  // No .partial stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// Each line of the record without the lines that start with `start`; with
// CR LF line ends when crlf.
std::string Lines(const std::string& record, const std::string& start, bool crlf = false) {
  std::istringstream in(record);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // Every string starts with the empty string, so without the start.empty() test an empty
    // `start` would drop all lines instead of keeping them. getline takes the line end off, so it
    // is put back here in the wanted form.
    if (start.empty() || !line.starts_with(start)) out += line + (crlf ? "\r\n" : "\n");
  }
  return out;
}

// The statuses fall into three groups: 0 for a record that holds, 2 for a text that is no record
// or has a malformed line, and 3 for a well-formed record that is incomplete or does not match its
// own replay.
TEST_F(SessionRecordTest, VerifyVerdicts) {
  const std::string record = WinRecord();
  // The offset just past the header line, so that substr(header) is the record without it.
  const std::size_t header = record.find('\n') + 1;
  const std::size_t firstCheck = record.find("# check ");
  // The key lines and all checks, the last pass's included, come before this offset; only the
  // passes and result lines follow. Key lines inserted here therefore have no check after them.
  const std::size_t closing = record.find("# passes ");
  struct Case {
    const char* name;
    std::string text;
    int status;
    std::string message;  // its start
  };
  // A change shows at the first check after it: keys changed before pass 700 leave the check at
  // 600 intact and fail at 1200, while a change at pass 30 already fails at 600. In the last row
  // the final check is at 2501 and the verdict names pass 3161, 660 passes later, as the point
  // where it gives up, so the billion passes are not played. The line number expected there is the
  // count of line ends before the inserted line, plus one.
  const Case cases[] = {
      {"keys changed before pass 700", WithKeysChangedAt(record, 700), 3,
       "check at pass 1200 differs"},
      {"keys changed in the first passes", WithKeysChangedAt(record, 30), 3,
       "check at pass 600 differs"},
      {"no header", record.substr(header), 2, "not a scroll-runner record"},
      {"check without a hash", record.substr(0, firstCheck) + "# check 600\n", 2, "line "},
      {"check with a short hash", record.substr(0, firstCheck) + "# check 600 12ab\n", 2, "line "},
      {"result misspelt", record + "# result won 3\n", 2, "line "},
      {"result that did not happen", record + "# result over 40\n", 3, "result differs"},
      {"check past the end", record + "# check 9000 0123456789abcdef\n", 3,
       "check at pass 9000 differs"},
      {"CR LF line ends", Lines(record, "", true), 0, "2501 passes, 5 checks, result clear "},
      {"no passes line", Lines(record, "# passes"), 3, "incomplete record: no \"# passes\" line"},
      {"no result line", Lines(record, "# result"), 3, "incomplete record: no \"# result\" line"},
      {"cut before its closing lines", record.substr(0, closing), 3,
       "incomplete record: no \"# passes\" line, no \"# result\" line"},
      {"no check line", Lines(record, "# check"), 3, "incomplete record: no check line"},
      {"a billion passes past its last check",
       record.substr(0, closing) + "1000000000 right\n" + record.substr(closing), 3,
       "line " + std::to_string(std::count(record.begin(), record.begin() + closing, '\n') + 1) +
           ": passes past pass 3161 with no check line"},
  };
  for (const Case& c : cases) {
    const sr::RecordVerdict verdict = sr::VerifyRecordText(c.text);
    EXPECT_EQ(verdict.status, c.status) << c.name << ": " << verdict.message;
    EXPECT_TRUE(verdict.message.starts_with(c.message)) << c.name << ": " << verdict.message;
  }
}

// A killed session leaves a .partial cut anywhere; the next start keeps its
// whole lines as a record that replays to its last complete line.
TEST_F(SessionRecordTest, PartialRecordIsKeptToItsLastWholeLine) {
  const std::string record = WinRecord();
  // WinRecord has just written a finished record here; clearing it leaves the planted .partial
  // files as the folder's only content.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  // The cut falls just before the second check line, so the check at 600 is the only one kept,
  // which gives the "1 checks" expected below.
  const std::size_t cut = record.find("# check 1200");
  const std::string whole = record.substr(0, cut);
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before TidyRecordsFolder reads them. The half line "17 rig" has no line end and must vanish
  // from the kept record.
  std::ofstream(folder_ / "20260101-000000.keys.partial", std::ios::binary) << whole << "17 rig";
  // "12" alone would be a valid line of twelve passes without keys, but it lacks its line end and
  // so does not count. With no whole key line left, the .partial goes and no record takes its
  // place.
  std::ofstream(folder_ / "20260101-000001.keys.partial", std::ios::binary)
      << "# scroll-runner record 1\n# recorded 2026-01-01T00:00:01Z\n12";
  // One killed after its GAME OVER: the kept record says so.
  RecordedRun lost(ReadText(fs::path(EXAMPLES_DIR) / "lose-in-a-hole.keys"),
                   RecordPlace{"", (folder_ / "lost.keys").string()});
  lost.Run();
  const std::string lostRecord = ReadText(folder_ / "lost.keys");
  fs::remove(folder_ / "lost.keys");
  // The cut removes the passes and result lines but keeps the last check. The text no longer says
  // how the game ended, so the result has to be found again from the keys.
  const std::string lostLines = lostRecord.substr(0, lostRecord.find("# passes"));
  std::ofstream(folder_ / "20260101-000002.keys.partial", std::ios::binary) << lostLines;
  // The second argument is how many records to keep; 200 is far above what is here, so nothing is
  // pruned. An empty answer means there was no problem to report.
  EXPECT_EQ(TidyRecordsFolder(folder_.string() + "/", 200), "");

  EXPECT_FALSE(fs::exists(folder_ / "20260101-000000.keys.partial"));
  EXPECT_FALSE(fs::exists(folder_ / "20260101-000001.keys.partial"));
  EXPECT_FALSE(fs::exists(folder_ / "20260101-000001.keys"));  // no whole key line
  const std::string kept = ReadText(folder_ / "20260101-000000.keys");
  const std::size_t passes = PassKeys(kept).size();
  EXPECT_EQ(kept, whole + "# passes " + std::to_string(passes) + "\n# result none\n");
  const sr::RecordVerdict verdict = sr::VerifyRecordText(kept);
  EXPECT_EQ(verdict.status, 0) << verdict.message;
  EXPECT_EQ(verdict.message, std::to_string(passes) + " passes, 1 checks, result none");

  const std::string keptLost = ReadText(folder_ / "20260101-000002.keys");
  EXPECT_EQ(keptLost, lostRecord) << "the kept record closes as the session would have";
  EXPECT_EQ(sr::VerifyRecordText(keptLost).status, 0);
}

// A session whose last pass is a check pass has one check line there, not
// two, and closes and verifies like any other; so does one killed just after
// writing a check line, once the next start has closed it.
TEST_F(SessionRecordTest, SessionsEndingOnACheckPassCloseWithOneCheckThere) {
  struct Case {
    std::uint64_t passes;
    std::size_t checks;
  };
  // Checks fall on every 600th pass and on the last one, and coincide when the last is a multiple
  // of 600: 599 has one at 599, 600 has one, 601 has two at 600 and 601, 1200 has two at 600 and
  // 1200.
  for (const Case c : {Case{599, 1}, Case{600, 1}, Case{601, 2}, Case{1200, 2}}) {
    // The first two lines take one pass each, so 600 passes need "598 right". The count is
    // unsigned: a case below 2 would wrap round to a huge number.
    const std::string script = "1\n1 enter\n" + std::to_string(c.passes - 2) + " right\n";
    RecordedRun run(script, RecordPlace{"", (folder_ / "ends.keys").string()});
    run.Run();
    EXPECT_TRUE(run.logged_.empty()) << c.passes;
    const std::string record = ReadText(folder_ / "ends.keys");
    std::size_t checks = 0;
    for (std::size_t at = record.find("# check "); at != std::string::npos;
         at = record.find("# check ", at + 1)) {
      ++checks;
    }
    EXPECT_EQ(checks, c.checks) << c.passes << ":\n" << record;
    const std::string last = "# check " + std::to_string(c.passes) + " ";
    EXPECT_NE(record.find(last), std::string::npos) << c.passes << ":\n" << record;
    const std::size_t closing = record.rfind("# passes ");
    EXPECT_EQ(record.substr(closing, record.find('\n', closing) - closing),
              "# passes " + std::to_string(c.passes));
    const RecordVerdict verdict = VerifyRecordText(record);
    EXPECT_EQ(verdict.status, 0) << c.passes << ": " << verdict.message;
    EXPECT_TRUE(verdict.message.starts_with(std::to_string(c.passes) + " passes, " +
                                            std::to_string(c.checks) + " checks"))
        << verdict.message;
    // Removed so that the next case cannot read this case's record by mistake.
    fs::remove(folder_ / "ends.keys");
  }

  const std::string record = WinRecord();
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  const std::size_t check = record.find("# check 1200 ");
  // Includes the check line's own line end, so the text stops right after a whole line; closing it
  // must not add a second check for pass 1200.
  const std::string upToCheck = record.substr(0, record.find('\n', check) + 1);
  std::ofstream(folder_ / "20260101-000000.keys.partial", std::ios::binary) << upToCheck;
  EXPECT_EQ(TidyRecordsFolder(folder_.string() + "/", 200), "");
  const std::string kept = ReadText(folder_ / "20260101-000000.keys");
  EXPECT_EQ(kept, upToCheck + "# passes 1200\n# result none\n");
  const RecordVerdict verdict = VerifyRecordText(kept);
  EXPECT_EQ(verdict.status, 0) << verdict.message;
  EXPECT_EQ(verdict.message, "1200 passes, 2 checks, result none");
}

TEST_F(SessionRecordTest, PruningKeepsTheNewestAndEveryClear) {
  // The names sort by age, and only the second oldest, 20260101, is a clear.
  for (int i = 0; i < 6; ++i) {
    const std::string result = i == 1 ? "# result clear 9\n" : "# result none\n";
    std::ofstream(folder_ / ("2026010" + std::to_string(i) + "-000000.keys"))
        << "# scroll-runner record 1\n1\n"
        << result;
  }
  // Keeping three saves 03, 04 and 05; 01 stays beyond that number because it is a clear, so only
  // 00 and 02 go.
  EXPECT_EQ(TidyRecordsFolder(folder_.string() + "/", 3), "");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    left.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no set order, so they are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"20260101-000000.keys", "20260103-000000.keys",
                                            "20260104-000000.keys", "20260105-000000.keys"}));
}

// Where no record can be written, one line naming the system's reason is
// logged and the game plays on.
TEST_F(SessionRecordTest, UnwritablePlacesLogOnceAndPlayOn) {
  std::ofstream(folder_ / "plain") << "a file where a folder should be\n";
  const std::string plain = (folder_ / "plain").string();
  // The first two rows need a folder at or below a plain file, one through the folder and one
  // through the named file's parent. In the third the folder is fine but the name, over 300
  // characters, is too long for the file system, and it is the opening of the .partial that fails.
  const struct {
    RecordPlace place;
    std::string said;
  } rows[] = {
      {{plain + "/records/", ""}, "cannot make the folder " + plain + "/records: Not a directory"},
      {{"", plain + "/session.keys"}, "cannot make the folder " + plain + ": Not a directory"},
      {{"", (folder_ / (std::string(300, 'a') + ".keys")).string()},
       "a.keys.partial: File name too long"},
  };
  for (const auto& row : rows) {
    const RecordPlace& place = row.place;
    RecordedRun run(ReadText(fs::path(EXAMPLES_DIR) / "win.keys"), place);
    run.Run();
    EXPECT_EQ(run.passes(), 2501u) << place.folder << place.path;
    ASSERT_EQ(run.logged_.size(), 1u) << place.folder << place.path;
    EXPECT_NE(run.logged_[0].find("without a record"), std::string::npos) << run.logged_[0];
    EXPECT_NE(run.logged_[0].find(row.said), std::string::npos) << run.logged_[0];
  }
}

// Plays a script with a recorded run, changing what is on disk once at pass
// `at`, as another program might while the session runs.
class ChangedMidway final : public PassObserver {
 public:
  ChangedMidway(RecordedRun& run, std::uint64_t at, std::function<void()> change)
      : run_(run), at_(at), change_(std::move(change)) {}
  void BeforePass(Game& game) override {
    // The change comes before the run's own BeforePass, so whatever the recorder does in that pass
    // already meets the changed disk.
    if (run_.passes() == at_) change_();
    run_.BeforePass(game);
  }
  bool AfterPass(const Game& game) override { return run_.AfterPass(game); }
  // Stands in for RecordedRun::Run, with this object as the loop's observer. Finish must follow
  // the loop, since it closes the record from the game's final state.
  void Run() {
    RunGame(run_.kit_, run_.game_, this);
    run_.recorder_.Finish(run_.game_);
  }

 private:
  // Held by reference: the run must outlive this object, and the caller reads its passes and log
  // afterwards.
  RecordedRun& run_;
  std::uint64_t at_;
  std::function<void()> change_;
};

// A record's file, its .partial or its folder that becomes a link (to a
// player's file, or to nothing) while the session runs: nothing is written
// through the link, the player's file stays as it was, and one line says
// where the record went.
TEST_F(SessionRecordTest, APathThatBecomesALinkMidSessionIsNeverWrittenThrough) {
  const fs::path victim = folder_ / "victim.txt";
  const std::string victimText = "the player's own file\n";
  const fs::path named = folder_ / "named.keys";
  const fs::path records = folder_ / "records";
  const fs::path moved = folder_ / "records-moved";
  const fs::path elsewhere = folder_ / "elsewhere";
  struct Case {
    const char* name;
    RecordPlace place;
    std::function<void()> change;
    std::string said;  // in the one line logged
  };
  // The named file does not exist while the session writes its .partial, so a link can be created
  // under that name mid-run. The .partial and the records folder do exist, so they are removed or
  // renamed first to free the name. The lambdas hold references to the paths above, which outlive
  // the loop.
  const Case cases[] = {
      {"the named file links to a player's file",
       {"", named.string()},
       [&] { fs::create_symlink(victim, named); },
       "is now a symbolic link"},
      {"the named file is a dangling link",
       {"", named.string()},
       [&] { fs::create_symlink(folder_ / "nothing-here", named); },
       "is now a symbolic link"},
      {"the .partial is replaced by a link to a player's file",
       {"", named.string()},
       [&] {
         fs::remove(named.string() + ".partial");
         fs::create_symlink(victim, named.string() + ".partial");
       },
       "was replaced by another program"},
      {"the records folder is replaced by a link",
       {records.string() + "/", ""},
       [&] {
         fs::rename(records, moved);
         fs::create_directories(elsewhere);
         fs::create_symlink(elsewhere, records);
       },
       "was replaced by another program"},
  };
  for (const Case& c : cases) {
    // remove_all deletes a link itself and not what it points to, so clearing a previous case's
    // links leaves the victim alone.
    for (const fs::path& p : {named, records, moved, elsewhere, folder_ / "nothing-here"}) {
      fs::remove_all(p);
    }
    fs::remove(named.string() + ".partial");
    std::ofstream(victim, std::ios::binary) << victimText;
    RecordedRun run(ReadText(fs::path(EXAMPLES_DIR) / "win.keys"), c.place);
    // Pass 700 lies after the check at 600 and long before the end at 2501, so the record is under
    // way and still has much to write.
    ChangedMidway(run, 700, c.change).Run();
    EXPECT_EQ(run.passes(), 2501u) << c.name;
    EXPECT_EQ(ReadText(victim), victimText) << c.name;
    // Writing through the dangling link would have created its target, so the target's absence
    // shows that nothing went through.
    EXPECT_FALSE(fs::exists(folder_ / "nothing-here")) << c.name;
    // Only the folder case creates this one, and is_empty throws on a path that does not exist.
    if (fs::is_directory(elsewhere)) {
      EXPECT_TRUE(fs::is_empty(elsewhere)) << c.name;
    }
    ASSERT_EQ(run.logged_.size(), 1u) << c.name;
    EXPECT_NE(run.logged_[0].find(c.said), std::string::npos) << c.name << ": " << run.logged_[0];
  }
}

TEST(CheckLine, HashesTheTraceLineWithFnv1a) {
  // The hash of no bytes is the 64-bit FNV-1a starting value itself; "a" adds one round of xor and
  // multiply. A change to the hash would make existing records fail their checks.
  EXPECT_EQ(Fnv1a(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(Fnv1a("a"), 0xaf63dc4c8601ec8cull);
  testing::GameHarness h;
  h.Pass();
  const Game& game = h.game;
  std::string line;
  AppendTraceLine(line, 1, game);
  // The line of the first pass on the title menu, and its hash worked out
  // byte by byte apart from the game.
  EXPECT_EQ(line, "1 0 40 352 352 40 0 0 0 0 120 0 0 0\n");
  // The hash is written as 16 hex digits and covers the trace line without its line end. A change
  // to the trace line's fields or format changes this value, and with it every check in records
  // already written.
  EXPECT_EQ(CheckLine(1, game), "# check 1 6c23102069c343d9\n");
}

}  // namespace
}  // namespace sr
