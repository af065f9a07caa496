// The player's history read from a records folder: one row per folder a
// start may find, each with what every stage's history must then hold.
#include "record/play_history_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/record_file.h"
#include "stage/shipped_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// A flat road of 30 columns with its goal at the end and a block of spikes
// on the ground at column 16 (x 512), which a hero who only walks meets.
const Stage& SpikyRoad() {
  // Built on first use and kept to the end of the run, so the pointers to it that the game and the
  // stage finder are given stay good.
  static const Stage road = [] {
    std::string text =
        "scroll-runner-stage 1\nname-ja とげのみち\nname-en Spiky Road\nauthor Test\ngrid 30\n";
    for (int row = 0; row < kStageRows; ++row) {
      // Twelve rows of sky, then one row of ground surface, then solid ground below.
      std::string cells(30, row < 12 ? '.' : row == 12 ? '2' : '1');
      // Both replacements keep the row 30 cells long, as the "grid 30" line demands. The spikes go
      // in the row just above the ground.
      if (row == 10 || row == 11) cells.replace(26, 2, "77");
      if (row == 11) cells[16] = '6';
      text += cells + "\n";
    }
    // Columns are 32 wide: the spikes cover x 512 to 544, and the zone begins one column earlier,
    // at 480. The road is 30 * 32 = 960 wide, which leaves 320 to scroll on a 640 wide screen.
    text += "zone 480 544 320 384\ngoal 800\nscroll-end 320\n";
    StageRead read = ParseStageText(text, "road.stage");
    EXPECT_TRUE(read.stage) << read.error;
    return *read.stage;
  }();
  return road;
}

// The history is keyed by stage hash. Records without a stage line are filed under this one.
const std::string& ShippedHash() {
  static const std::string hash = StageHashText(ShippedStage());
  return hash;
}
const std::string& RoadHash() {
  static const std::string hash = StageHashText(SpikyRoad());
  return hash;
}

// The rounds of examples/lose-in-a-hole.keys after the first, each from
// GAME OVER's retry: the round's first pass holds no key, as the Enter
// that started the first did.
constexpr char kHoleRound[] =
    "1 retry\n1\n120 right\n1 right space\n80 right\n1 right space\n39 right\n50\n25 right\n60\n";
// Walks into the first spikes (stage x 512) and waits on GAME OVER.
constexpr char kSpikeRound[] = "1 retry\n300 right\n";

std::string Repeated(const std::string& round, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += round;
  return script;
}

// Plays the script on `stage` without a window and returns the text of the record the game wrote.
// The game keeps only a pointer to the stage, so the stage must outlive the run and be set before
// it starts.
std::string RecordOf(const std::string& script, const Stage& stage) {
  testsupport::TempDir dir;
  RecordedRun run(script, RecordPlace{"", dir / "run.keys"});
  run.game_.stage = &stage;
  run.kit_.SetRecording(false);  // nothing here reads the drawing calls
  run.Run();
  // A record that could not be written properly would spoil each case built on it, so any logged
  // line fails here.
  EXPECT_TRUE(run.logged_.empty());
  return ReadText(dir / "run.keys");
}

std::string Example(const std::string& name) { return ReadText(fs::path(EXAMPLES_DIR) / name); }

// The records the folders are made of, made once.
struct Fixtures {
  // This and `win` start out as plain key scripts; Made() replaces them with the records of
  // playing those scripts.
  std::string holeLoss = Example("lose-in-a-hole.keys");
  std::string win = Example("win.keys");
  std::string roadLoss;
  std::string twentySpikes;
  std::string hundredHoles;
  std::string otherVersion;
};

// Kept apart from Made() so that the tests needing just this record do not have to play the long
// ones.
const std::string& HoleLoss() {
  static const std::string record = RecordOf(Example("lose-in-a-hole.keys"), ShippedStage());
  return record;
}

const Fixtures& Made() {
  static const Fixtures made = [] {
    Fixtures f;
    f.holeLoss = HoleLoss();
    f.win = RecordOf(f.win, ShippedStage());
    f.roadLoss = RecordOf("1 enter\n300 right\n", SpikyRoad());
    // The first round is started by Enter and the other 19 by retry, which makes 20 losses. The
    // hole record below is built alike: 1 + 99 = 100.
    f.twentySpikes = RecordOf("1 enter\n300 right\n" + Repeated(kSpikeRound, 19), ShippedStage());
    f.hundredHoles =
        RecordOf(Example("lose-in-a-hole.keys") + Repeated(kHoleRound, 99), ShippedStage());
    // Its first check line as another build would have written it.
    f.otherVersion = f.holeLoss;
    // "# check " is 8 characters long, so the search from check + 8 steps over the line's first
    // field and `hash` lands on the start of the second.
    const std::size_t check = f.otherVersion.find("# check ");
    const std::size_t hash = f.otherVersion.find(' ', check + 8) + 1;
    // The first digit picks the filler, so the new value differs from the old in at least that
    // digit. Sixteen characters replace sixteen, and the rest of the record stays as it was.
    f.otherVersion.replace(hash, 16, std::string(16, f.otherVersion[hash] == '0' ? '1' : '0'));
    return f;
  }();
  return made;
}

enum class Loss { Hole, Spikes };
// The two ranges do not overlap, so a loss can pass for only one of the two places. At exactly 448
// the hero's right edge, 448 + 32 = 480, merely touches the zone, hence the strict comparison.
bool IsAt(float x, Loss where) {
  // The first hole spans 832..928, less the hero's width; the spikes' zone
  // starts at 480, the hero's left edge 32 before it.
  return where == Loss::Hole ? x >= 832.0f && x < 928.0f : x > 448.0f && x < 544.0f;
}

// What one stage's history must hold. `losses` can be smaller than attempts less clears, since
// just the newest 100 are kept.
struct Expected {
  std::uint64_t attempts = 0;
  std::uint64_t clears = 0;
  std::size_t losses = 0;
  // Where the newest `newest` losses ended, and the older ones.
  std::size_t newest = 0;
  Loss newestAt = Loss::Hole;
  Loss olderAt = Loss::Hole;
};

struct Case {
  const char* name;
  // Fills a fresh, empty folder before the reader is run on it.
  std::function<void(const testsupport::TempDir&)> make;
  std::size_t read;
  std::size_t skipped;
  // No value means the history must have no entry at all for that stage, not an entry of zeros.
  std::optional<Expected> shipped;
  std::optional<Expected> road;
  // When false, the finder does not know the road, as if its stage had been removed.
  bool roadKnown = true;
  HistoryBounds bounds = {};
  // Whether a bound ended the reading while records were left. Those left are not counted as
  // skipped.
  bool stoppedShort = false;
};

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the reader looks. Binary mode keeps line ends and zero bytes as given.
void Put(const testsupport::TempDir& dir, const std::string& name, const std::string& bytes) {
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

void ExpectHistory(const PlayHistory& history, const std::string& hash,
                   const std::optional<Expected>& expected, const std::string& what) {
  const auto found = history.find(hash);
  if (!expected) {
    EXPECT_EQ(found, history.end()) << what;
    return;
  }
  ASSERT_NE(found, history.end()) << what;
  const StageHistory& stage = found->second;
  EXPECT_EQ(stage.attempts, expected->attempts) << what;
  EXPECT_EQ(stage.clears, expected->clears) << what;
  ASSERT_EQ(stage.losses.size(), expected->losses) << what;
  for (std::size_t i = 0; i < stage.losses.size(); ++i) {
    // Losses are held oldest first. With 100 losses and `newest` 20, i + 20 >= 100 holds from
    // index 80 on. Adding instead of subtracting avoids unsigned wrap-around should `newest`
    // exceed the size.
    const bool newer = i + expected->newest >= stage.losses.size();
    EXPECT_TRUE(IsAt(stage.losses[i], newer ? expected->newestAt : expected->olderAt))
        << what << ": loss " << i << " at " << stage.losses[i];
  }
}

TEST(PlayHistoryReader, WhatEachFolderGives) {
  const Fixtures& f = Made();
  HistoryBounds oneRecord;
  oneRecord.maxRecords = 1;
  HistoryBounds fewBytes;
  // Room for the newest record, the hole loss, but for only half of the older win.
  fewBytes.maxTotalBytes = f.holeLoss.size() + f.win.size() / 2;
  // Time for one record: goOn says yes once.
  HistoryBounds oneAsk;
  // The count sits behind a shared pointer because the bounds are copied into the case table, and
  // all copies must share it. The first ask makes it 1 and gets yes; the second makes it 2 and
  // gets no.
  oneAsk.goOn = [asked = std::make_shared<int>(0)] { return ++*asked == 1; };
  const Expected oneHole{1, 0, 1, 1, Loss::Hole, Loss::Hole};
  // clang-format off
  const Case cases[] = {
    {"an empty folder", [](const auto&) {}, 0, 0, std::nullopt, std::nullopt},
    {"a loss and a win of records without a stage line: the first stage's",
     [&](const auto& d) {
       Put(d, "20270101-100000.keys", f.holeLoss);
       Put(d, "20270101-110000.keys", f.win);
     },
     2, 0, Expected{2, 1, 1, 1, Loss::Hole, Loss::Hole}, std::nullopt},
    {"another stage's record beside the first stage's",
     [&](const auto& d) {
       Put(d, "20270101-100000.keys", f.roadLoss);
       Put(d, "20270101-110000.keys", f.holeLoss);
     },
     2, 0, oneHole, Expected{1, 0, 1, 1, Loss::Spikes, Loss::Spikes}},
    {"a record of a stage that is not here",
     [&](const auto& d) { Put(d, "20270101-100000.keys", f.roadLoss); },
     0, 1, std::nullopt, std::nullopt, false},
    {"120 losses: the newest 100, 20 on spikes before 100 in the hole",
     [&](const auto& d) {
       Put(d, "20270101-100000.keys", f.twentySpikes);
       // The names carry the time, so this is the newer record. Its 100 losses fill the whole list
       // and push out the 20 on spikes, while the attempts still add up to 120.
       Put(d, "20270101-110000.keys", f.hundredHoles);
     },
     2, 0, Expected{120, 0, 100, 100, Loss::Hole, Loss::Hole}, std::nullopt},
    {"the same the other way round: a second record of one second is the newer",
     [&](const auto& d) {
       Put(d, "20270101-100000.keys", f.hundredHoles);
       // Now the 20 on spikes are the newest, so 80 of the 100 in the hole stay in front of them.
       Put(d, "20270101-100000-2.keys", f.twentySpikes);
     },
     2, 0, Expected{120, 0, 100, 20, Loss::Spikes, Loss::Hole}, std::nullopt},
    {"the best runs and killed sessions' records are no sessions to count",
     [&](const auto& d) {
       // Counting this file would show up as a clear, and counting the partial one below as a
       // second attempt.
       Put(d, "best.keys", f.win);
       Put(d, "best-" + RoadHash() + ".keys", f.roadLoss);
       Put(d, "20270101-100000.keys.partial", f.holeLoss);
       Put(d, "20270101-110000.keys", f.holeLoss);
     },
     1, 0, oneHole, std::nullopt},
    {"a huge file, a binary one, another version's record, a pipe, a link and a folder",
     [&](const auto& d) {
       Put(d, "20270101-090000.keys", std::string(std::size_t{5} << 20, 'x'));
       // The length is given because the text has zero bytes, at which a plain C string would end.
       // It takes in the literal's own terminator as the thirtieth byte.
       Put(d, "20270101-090001.keys", std::string("\0\x01\xff# scroll-runner record 1\n\0", 30));
       Put(d, "20270101-090002.keys", f.otherVersion);
       // Opening a pipe that nobody writes to would normally block, so a reader that simply opened
       // it would hang the test here.
       ASSERT_EQ(mkfifo((d / "20270101-090003.keys").c_str(), 0600), 0);
       // The target is written two lines below, so by reading time the link leads to a good
       // record. Following it would count that loss twice.
       fs::create_symlink(d / "20270101-110000.keys", d / "20270101-090004.keys");
       fs::create_directory(d / "20270101-090005.keys");
       Put(d, "20270101-110000.keys", f.holeLoss);
     },
     1, 6, oneHole, std::nullopt},
    {"more records than the bound: the newest",
     [&](const auto& d) {
       // The older record is the win, so reading it by mistake would show as a clear.
       Put(d, "20270101-100000.keys", f.win);
       Put(d, "20270101-110000.keys", f.holeLoss);
     },
     1, 0, oneHole, std::nullopt, true, oneRecord, true},
    {"more bytes than the bound: the newest that fit",
     [&](const auto& d) {
       Put(d, "20270101-100000.keys", f.win);
       Put(d, "20270101-110000.keys", f.holeLoss);
     },
     1, 0, oneHole, std::nullopt, true, fewBytes, true},
    {"the time is up after the newest record",
     [&](const auto& d) {
       Put(d, "20270101-100000.keys", f.win);
       Put(d, "20270101-110000.keys", f.holeLoss);
     },
     1, 0, oneHole, std::nullopt, true, oneAsk, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    c.make(dir);
    const bool roadKnown = c.roadKnown;
    // The first stage is never found through this finder, yet its records must still be counted,
    // as they carry no stage line.
    const StageFinder find = [roadKnown](std::string_view hash) -> const Stage* {
      return roadKnown && hash == RoadHash() ? &SpikyRoad() : nullptr;
    };
    const HistoryReading reading = ReadPlayHistory(dir.path() + "/", find, c.bounds);
    EXPECT_EQ(reading.read, c.read) << c.name;
    EXPECT_EQ(reading.skipped, c.skipped) << c.name;
    EXPECT_EQ(reading.stoppedShort, c.stoppedShort) << c.name;
    ExpectHistory(reading.history, ShippedHash(), c.shipped, std::string(c.name) + ", first stage");
    // Both stages are checked in each case, so a record filed under the wrong one fails too.
    ExpectHistory(reading.history, RoadHash(), c.road, std::string(c.name) + ", road");
  }
}

TEST(PlayHistoryReader, AFolderThatIsNotThereGivesNothing) {
  const HistoryReading reading = ReadPlayHistory("/nonexistent-scroll-runner-folder/",
                                                 [](std::string_view) { return nullptr; });
  EXPECT_TRUE(reading.history.empty());
  EXPECT_EQ(reading.read + reading.skipped, 0u);
}

TEST(PlayHistoryReader, ARecordThatCannotBeOpenedIsPassedOver) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  testsupport::TempDir dir;
  Put(dir, "20270101-100000.keys", HoleLoss());
  // With no permissions left even the owner cannot open the file, which must count as skipped and
  // not end the reading.
  ASSERT_EQ(chmod((dir / "20270101-100000.keys").c_str(), 0), 0);
  const HistoryReading reading =
      ReadPlayHistory(dir.path() + "/", [](std::string_view) { return nullptr; });
  EXPECT_EQ(reading.skipped, 1u);
  EXPECT_TRUE(reading.history.empty());
}

TEST(PlayHistoryReader, APracticeSessionsLossesCountButNotItsRounds) {
  // A record that says it is a practice's: its rounds are parts of a route.
  std::string record = HoleLoss();
  // The start of the line after "# recorded", so the practice line goes in whole between two
  // others.
  const std::size_t afterRecorded = record.find('\n', record.find("# recorded")) + 1;
  record.insert(afterRecorded, "# practice from 1 of 0123456789abcdef\n");
  PlayHistory history;
  ASSERT_TRUE(AddRecordHistory(
      TextBytes(record), [](std::string_view) { return nullptr; }, history));
  const StageHistory& shipped = history.at(ShippedHash());
  // The same record without the practice line counts as one attempt, as in the table above; its
  // loss stays either way.
  EXPECT_EQ(shipped.attempts, 0u);
  ASSERT_EQ(shipped.losses.size(), 1u);
  EXPECT_TRUE(IsAt(shipped.losses[0], Loss::Hole)) << shipped.losses[0];
}

}  // namespace
}  // namespace sr
