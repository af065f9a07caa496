// Records of rounds on stages other than the built-in one: the stage line,
// the stage select's fresh starts, verifying on the stage a record names,
// and each stage's own best run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/best_run.h"
#include "record/practice/practice_routes.h"
#include "record/record_check.h"
#include "record/record_format.h"
#include "record/record_reader.h"
#include "record/record_watch.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "stage/stage_shelf.h"
#include "tests/support/practice_session.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

using testing::PracticeSession;

// A flat road with its goal at the end; with spikes, a block of them on the
// ground at column 16, which a hero who only walks meets.
std::string RoadText(const std::string& name, bool spikes, int columns) {
  std::string text = "scroll-runner-stage 1\nname-ja みち\nname-en " + name +
                     "\nauthor Test\ngrid " + std::to_string(columns) + "\n";
  for (int row = 0; row < kStageRows; ++row) {
    std::string cells(static_cast<std::size_t>(columns), row < 12 ? '.' : row == 12 ? '2' : '1');
    if (row == 10 || row == 11) {
      cells.replace(static_cast<std::size_t>(columns - 4), 2, "77");
      if (spikes) cells[16] = '6';
    }
    text += cells + "\n";
  }
  if (spikes) text += "zone 480 544 288 384\n";
  return text + "goal " + std::to_string((columns - 4) * kCellSize - 32) + "\nscroll-end " +
         std::to_string((columns - 20) * kCellSize) + "\n";
}

const Stage& Shelved(const std::string& name, bool spikes, int columns = 30) {
  StageRead read = ParseStageText(RoadText(name, spikes, columns), name + ".stage");
  EXPECT_TRUE(read.stage) << read.error;
  return KnownStages().Add(std::move(*read.stage), false, name + ".stage");
}

class StageRecordsTest : public ::testing::Test {
 protected:
  StageRecordsTest()
      : road_(Shelved("Road", false)),
        spiky_(Shelved("Spiky Road", true)),
        longRoad_(Shelved("Long Road", false, 60)),
        session_(offer_, dir_.path()) {
    for (const Stage* stage : {&ShippedStage(), &road_, &spiky_, &longRoad_}) {
      choices_.stages.push_back(stage);
      choices_.rows.push_back(
          {stage->header.nameJa, stage->header.nameEn, stage->columns, false, {}});
      choices_.ghosts.push_back(nullptr);
    }
    session_.game.extras.stages = &choices_;
  }

  // From the title: the stages key, Down to the stage's row, Enter; the
  // next pass starts the round.
  void ChooseStage(int row) {
    session_.Pass();
    session_.kit.RequestStages();
    session_.Pass();
    for (int i = 0; i < row; ++i) {
      session_.Pass({Key::Down});
      session_.Pass();
    }
    session_.Pass({Key::Enter});
    session_.Pass();
  }

  // Holds Right until the round ends.
  void WalkRight() {
    for (int n = 0; n < 2000 && session_.game.scene == Scene::Playing; ++n) {
      session_.Pass({Key::Right});
    }
  }

  std::string folder() const { return dir_.path() + "/"; }

  testsupport::TempDir dir_;
  const Stage& road_;
  const Stage& spiky_;
  const Stage& longRoad_;
  PracticeOffer offer_;
  StageChoices choices_;
  PracticeSession session_;
  std::vector<std::string> logged_;
  LogLine log_ = [this](const std::string& line) { logged_.push_back(line); };
};

TEST(StageLine, ReadsBackAndNothingElseReadsAsOne) {
  const std::string line = StageLineText("0123456789abcdef", "Spike Castle 2");
  EXPECT_EQ(line, "# stage 0123456789abcdef Spike Castle 2\n");
  const std::optional<RecordStage> read = ParseStageLine(line.substr(0, line.size() - 1));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->hash, "0123456789abcdef");
  EXPECT_EQ(read->name, "Spike Castle 2");
  for (const char* other : {
           "# stage 0123456789abcde Spike",
           "# stage 0123456789ABCDEF Spike",
           "# stage 0123456789abcdefSpike",
           "# stage 0123456789abcdef",
           "# stages 0123456789abcdef Spike",
           "1 right",
       }) {
    EXPECT_FALSE(ParseStageLine(other)) << other;
  }
  // Replays pass over it as they pass over comments.
  EXPECT_EQ(ParseFormatLine(line.substr(0, line.size() - 1)).kind, FormatLine::Kind::Other);
}

TEST(StageLine, BestRunNamesKeepBestKeysForTheBuiltInStage) {
  EXPECT_EQ(BestRecordName(ShippedStage()), "best.keys");
  const Stage& road = Shelved("Road", false);
  EXPECT_EQ(BestRecordName(road), "best-" + StageHashText(road) + ".keys");
}

// The title's record ends where the stage is chosen; the round's record
// starts on the title, names the stage, verifies on it and becomes that
// stage's best run, never the built-in stage's.
TEST_F(StageRecordsTest, AChosenStagePlaysInARecordThatNamesIt) {
  ChooseStage(1);
  ASSERT_EQ(session_.game.scene, Scene::Playing);
  ASSERT_EQ(session_.game.stage, &road_);
  WalkRight();
  ASSERT_EQ(session_.game.scene, Scene::Cleared);
  session_.Finish();
  ASSERT_EQ(session_.paths().size(), 2u);

  const std::string title = ReadText(session_.paths()[0]);
  EXPECT_EQ(title.find(kStageLineStart), std::string::npos) << title;
  EXPECT_EQ(VerifyRecordText(title).status, 0) << VerifyRecordText(title).message;

  const std::string round = ReadText(session_.paths()[1]);
  const std::string stageLine = StageLineText(StageHashText(road_), "Road");
  EXPECT_NE(round.find("Z\n" + stageLine + "1 enter\n"), std::string::npos) << round;
  const RecordVerdict verdict = VerifyRecordText(round);
  EXPECT_EQ(verdict.status, 0) << verdict.message;
  EXPECT_TRUE(verdict.result.starts_with("clear ")) << verdict.result;
  EXPECT_EQ(verdict.stage, &road_);

  EXPECT_TRUE(OfferBestRun(session_.paths()[1], folder(), log_));
  EXPECT_TRUE(std::filesystem::exists(BestRecordPath(folder(), road_)));
  EXPECT_FALSE(std::filesystem::exists(BestRecordPath(folder())));
  const std::optional<BestRun> best = LoadBestRun(folder(), log_, road_);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->round.time, verdict.win->time);
  EXPECT_FALSE(LoadBestRun(folder(), log_));
  EXPECT_FALSE(LoadBestRun(folder(), log_, spiky_));
  EXPECT_TRUE(logged_.empty()) << logged_.front();
}

// GAME OVER on a chosen stage goes back to the title as always, and the
// title's Start then plays the built-in stage, in a record of its own.
TEST_F(StageRecordsTest, BackOnTheTitleStartPlaysTheBuiltInStage) {
  ChooseStage(2);
  ASSERT_EQ(session_.game.stage, &spiky_);
  WalkRight();
  ASSERT_EQ(session_.game.scene, Scene::GameOver);
  session_.Pass();
  session_.Pass({Key::Enter});
  ASSERT_EQ(session_.game.scene, Scene::Menu);
  session_.Pass({Key::Enter});  // still held: no fresh press on the title
  EXPECT_EQ(session_.game.scene, Scene::Menu);
  EXPECT_EQ(session_.game.stage, &ShippedStage());
  session_.Pass();
  session_.Pass({Key::Enter});
  EXPECT_EQ(session_.game.scene, Scene::Playing);
  for (int n = 0; n < 30; ++n) session_.Pass({Key::Right});
  session_.Finish();
  ASSERT_EQ(session_.paths().size(), 3u);
  const std::string spiky = ReadText(session_.paths()[1]);
  EXPECT_NE(spiky.find(kStageLineStart), std::string::npos);
  EXPECT_NE(spiky.find("# result over "), std::string::npos) << spiky;
  const std::string builtIn = ReadText(session_.paths()[2]);
  EXPECT_EQ(builtIn.find(kStageLineStart), std::string::npos) << builtIn;
  for (const std::string& path : session_.paths()) {
    const RecordVerdict verdict = VerifyRecordText(ReadText(path));
    EXPECT_EQ(verdict.status, 0) << path << ": " << verdict.message;
  }
}

// A game given its stage by whoever runs it (the replay tool, the record
// maker) plays that stage throughout, in one record.
TEST_F(StageRecordsTest, AGivenStageStaysAfterTheTitle) {
  session_.game.stage = &spiky_;
  session_.Pass();
  session_.Pass({Key::Enter});
  WalkRight();
  ASSERT_EQ(session_.game.scene, Scene::GameOver);
  session_.Pass();
  session_.Pass({Key::Enter});
  session_.Pass();
  session_.Pass({Key::Enter});
  EXPECT_EQ(session_.game.scene, Scene::Playing);
  EXPECT_EQ(session_.game.stage, &spiky_);
  session_.Finish();
  ASSERT_EQ(session_.paths().size(), 1u);
  const RecordVerdict verdict = VerifyRecordText(ReadText(session_.paths()[0]));
  EXPECT_EQ(verdict.status, 0) << verdict.message;
  EXPECT_EQ(verdict.stage, &spiky_);
}

// Backspace leaves the list for the title as it was; nothing is recorded of
// the list, so the title's record goes on.
TEST_F(StageRecordsTest, BackFromTheListKeepsTheTitleAndItsRecord) {
  session_.Pass();
  session_.kit.RequestStages();
  session_.Pass();
  ASSERT_EQ(session_.game.held.shown, HeldMenu::Stages);
  session_.Pass({Key::Down});
  session_.Pass({Key::Backspace});
  EXPECT_EQ(session_.game.held.shown, HeldMenu::None);
  session_.Pass();
  session_.Pass({Key::Enter});
  EXPECT_EQ(session_.game.scene, Scene::Playing);
  EXPECT_EQ(session_.game.stage, &ShippedStage());
  session_.Finish();
  EXPECT_EQ(session_.paths().size(), 1u);
}

// Practice on a chosen stage starts from points of that stage's best run,
// on that stage, in a record that names it and verifies.
TEST_F(StageRecordsTest, PracticeOnAChosenStageIsOfItsBestRun) {
  ChooseStage(3);
  ASSERT_EQ(session_.game.stage, &longRoad_);
  WalkRight();
  ASSERT_EQ(session_.game.scene, Scene::Cleared);
  session_.Finish();
  ASSERT_TRUE(OfferBestRun(session_.paths().back(), folder(), log_));
  const std::optional<BestRun> best = LoadBestRun(folder(), log_, longRoad_);
  ASSERT_TRUE(best);
  const Route route = BestRunRoute(best->roundKeys);
  PracticeOffer points;
  AddBestRunPoints(points, route, best->round.time);
  ASSERT_FALSE(points.empty()) << best->round.time;
  choices_.practice = {&offer_, &offer_, &offer_, &points};

  testsupport::TempDir other;
  PracticeSession s(offer_, other.path());
  s.game.extras.stages = &choices_;
  s.Pass();
  s.kit.RequestStages();
  s.Pass();
  for (int i = 0; i < 3; ++i) {
    s.Pass({Key::Down});
    s.Pass();
  }
  s.Pass({Key::Enter});
  s.Pass();
  ASSERT_EQ(s.game.stage, &longRoad_);
  EXPECT_EQ(s.game.extras.practice, &points);
  for (int n = 0; n < 20; ++n) s.Pass({Key::Right});
  s.PracticeFromPause(0);
  EXPECT_EQ(s.game.stage, &longRoad_);
  EXPECT_EQ(s.game.scene, Scene::Playing);
  EXPECT_TRUE(s.game.practice.active());
  for (int n = 0; n < 40; ++n) s.Pass({Key::Right});
  s.Finish();
  ASSERT_EQ(s.paths().size(), 3u);
  const std::string practice = ReadText(s.paths()[2]);
  EXPECT_NE(practice.find(StageLineText(StageHashText(longRoad_), "Long Road") +
                          PracticeLineText(points[0].pass, RouteHash(route))),
            std::string::npos)
      << practice;
  const RecordVerdict verdict = VerifyRecordText(practice);
  EXPECT_EQ(verdict.status, 0) << verdict.message;
}

TEST(StageOfRecord, AStageThatIsNotHereIsOneLineNamingIt) {
  const std::string record = std::string(kRecordHeader) + "\n# recorded 2027-01-03T10:00:00Z\n" +
                             StageLineText("00000000000000aa", "Far Away") + "1\n" +
                             CheckLineText(1, 0) + PassesAndResultLines(1, "none");
  const RecordVerdict verdict = VerifyRecordText(record);
  EXPECT_EQ(verdict.status, kExitNoStage);
  EXPECT_EQ(verdict.message, "the record's stage \"Far Away\" (00000000000000aa) is not here");
  EXPECT_EQ(ClosingLines(TextBytes(record)), ResultLine("none"));
  EXPECT_EQ(WatchProblem(TextBytes(record)), verdict.message);
}

}  // namespace
}  // namespace sr
