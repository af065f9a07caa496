// The music the frame loop asks for, heard in the recording kit's music log:
// the title's tune on the title and its menus, the stage's tune asked for at
// every round start, held by the pause menu, stopped at GAME CLEAR and left
// running at GAME OVER; and a log that is off changes nothing else the kit
// records.
#include "game/music_cues.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/key_script.h"
#include "record/practice/practice_points.h"
#include "record/practice/practice_routes.h"
#include "record/script_cursor.h"
#include "tests/support/game_harness.h"
#include "tests/support/memory_choices.h"
#include "tests/support/practice_session.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

using Log = std::vector<std::string>;
using testing::GameHarness;

const Log kRoundStart = {"play meadow", "resume"};

std::string Example(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

// Plays a key script's passes, the last `leaveOut` lines left out.
void Play(GameHarness& h, const std::string& script, std::size_t leaveOut = 0) {
  ParsedScript parsed = ParseKeyScript(script);
  ASSERT_FALSE(parsed.error.has_value());
  ASSERT_LE(leaveOut, parsed.lines.size());
  parsed.lines.resize(parsed.lines.size() - leaveOut);
  for (ScriptCursor cursor(parsed.lines); cursor.HasPass(); cursor.Advance()) {
    h.kit.SetKeys(cursor.keys());
    ASSERT_EQ(RunPass(h.kit, h.game), PassResult::Continue);
  }
}

// The log's lines from `from` on.
Log Since(const GameHarness& h, std::size_t from) {
  const Log& log = h.kit.MusicLog();
  return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
}

// Each step's keys, and the music calls the loop makes in its passes.
struct Step {
  const char* what;
  std::vector<std::vector<Key>> passes;  // the keys held in each pass
  bool pauseFirst = false;               // the pause key before the first pass
  Log heard;
};

void Walk(GameHarness& h, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    const std::size_t from = h.kit.MusicLog().size();
    if (step.pauseFirst) h.kit.RequestPause();
    for (const std::vector<Key>& keys : step.passes) {
      h.kit.ReleaseAllKeys();
      for (const Key key : keys) h.kit.SetKey(key, true);
      RunPass(h.kit, h.game);
    }
    EXPECT_EQ(Since(h, from), step.heard) << step.what;
  }
}

TEST(MusicCues, TitleRoundsRetriesAndThePauseMenu) {
  GameHarness h;
  testing::MemoryChoices choices;
  h.game.extras.choices = &choices;
  h.kit.SetMusicLog(true);
  const std::vector<Key> none;
  Walk(h, {
              {"the title", {none, none}, false, {"play title"}},
              {"the instructions and back",
               {{Key::Down}, none, {Key::Enter}, none, {Key::Backspace}},
               false,
               {}},
          });
  // The options over the title keep its tune going.
  const std::size_t beforeOptions = h.kit.MusicLog().size();
  h.kit.RequestOptions();
  h.Idle(2);
  h.Pass({Key::Backspace});
  h.Idle(2);
  EXPECT_FALSE(h.game.paused);
  EXPECT_EQ(Since(h, beforeOptions), Log{}) << "the options";
  Walk(h,
       {
           {"a round started", {{Key::Up}, none, {Key::Enter}, none, none}, false, kRoundStart},
           {"retry in play: the same tune, asked again", {{Key::Retry}, none}, false, kRoundStart},
           {"the pause menu", {none, none}, true, {"pause"}},
           {"the pause key resumes", {none}, true, {"resume"}},
           {"the pause menu's restart",
            {none, {Key::Down}, none, {Key::Enter}, none, none},
            true,
            {"pause", "play meadow", "resume"}},
           {"the pause menu's way back to the title",
            {none, {Key::Backspace}, none},
            true,
            {"pause", "play title"}},
           {"a round again", {{Key::Enter}, none}, false, kRoundStart},
       });
}

TEST(MusicCues, GameClearStopsAndGameOverLeavesItRunning) {
  GameHarness clear;
  clear.kit.SetMusicLog(true);
  Play(clear, Example("win.keys"), 1);  // up to GAME CLEAR, before the Enter that quits
  ASSERT_EQ(clear.game.scene, Scene::Cleared);
  EXPECT_EQ(clear.kit.MusicLog(), (Log{"play title", "play meadow", "resume", "stop"}));
  // A retry from GAME CLEAR starts the tune afresh in the round's first pass.
  Walk(clear, {{"retry from GAME CLEAR", {{Key::Retry}, {}}, false, kRoundStart}});

  GameHarness over;
  over.kit.SetMusicLog(true);
  Play(over, "1\n1 enter\n200 right\n20\n");
  ASSERT_EQ(over.game.scene, Scene::GameOver);
  EXPECT_EQ(over.kit.MusicLog(), (Log{"play title", "play meadow", "resume"}));
  Walk(over, {
                 {"retry from GAME OVER", {{Key::Retry}, {}}, false, kRoundStart},
                 {"lost again, then back to the title",
                  {{Key::Right}, {Key::Right}, {Key::Right}},
                  false,
                  {}},
             });
  Play(over, "200 right\n20\n1 enter\n1\n");
  EXPECT_EQ(Since(over, 5), (Log{"play title"}));
}

TEST(MusicCues, TheFirstStartsQuestionComesBeforeTheTitlesTune) {
  GameHarness h;
  h.kit.SetMusicLog(true);
  h.game.extras.chooseLanguage = true;
  Walk(h, {
              {"the question", {{}, {Key::Down}, {}}, false, {}},
              {"answered", {{Key::Enter}, {}}, false, {"play title"}},
          });
}

TEST(MusicCues, APracticeAsksForItsRoundOnceItShows) {
  testsupport::TempDir dir;
  const PracticeOffer offer = RoutePoints(ShippedRoute());
  testing::PracticeSession s(offer, dir.path());
  s.kit.SetMusicLog(true);
  s.Pass();
  s.Pass({Key::Enter});
  for (int n = 0; n < 20; ++n) s.Pass({Key::Right});
  s.PracticeFromPause(1);
  // The route's unseen passes ask for nothing; the round does once it shows.
  EXPECT_EQ(s.kit.MusicLog(), (Log{"play title", "play meadow", "resume", "pause"}));
  s.Pass();
  EXPECT_EQ(s.kit.MusicLog(),
            (Log{"play title", "play meadow", "resume", "pause", "play meadow", "resume"}));
}

TEST(MusicCues, AStageNamesItsTune) {
  const struct {
    const char* named;
    kit::Tune tune;
  } cases[] = {
      {"meadow", kit::Tune::Meadow},
      {"caves", kit::Tune::Caves},
      {"sky", kit::Tune::Sky},
      // The title's tune is the title's; a name this game lacks, or none,
      // gets the meadow's.
      {"title", kit::Tune::Meadow},
      {"desert", kit::Tune::Meadow},
      {"", kit::Tune::Meadow},
  };
  for (const auto& c : cases) {
    Stage stage;
    stage.header.tune = c.named;
    EXPECT_EQ(StageTune(stage), c.tune) << c.named;
  }
  EXPECT_EQ(StageTune(ShippedStage()), kit::Tune::Meadow);
  EXPECT_EQ(ShippedStage().header.tune, "meadow");
}

// The music log is off by default: a session with it on and one without
// record the same drawing calls, frame calls and sounds in every pass.
TEST(MusicCues, ALogThatIsOffChangesNothing) {
  GameHarness quiet;
  GameHarness logged;
  logged.kit.SetMusicLog(true);
  quiet.kit.SetFrameLog(true);
  logged.kit.SetFrameLog(true);
  ParsedScript parsed = ParseKeyScript(Example("win.keys"));
  ASSERT_FALSE(parsed.error.has_value());
  int pass = 0;
  for (ScriptCursor cursor(parsed.lines); cursor.HasPass(); cursor.Advance()) {
    ++pass;
    for (GameHarness* h : {&quiet, &logged}) {
      h->kit.SetKeys(cursor.keys());
      RunPass(h->kit, h->game);
    }
    ASSERT_EQ(quiet.kit.Calls().size(), logged.kit.Calls().size()) << pass;
    for (std::size_t i = 0; i < quiet.kit.Calls().size(); ++i) {
      const kit::DrawCall& a = quiet.kit.Calls()[i];
      const kit::DrawCall& b = logged.kit.Calls()[i];
      ASSERT_TRUE(a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 &&
                  a.handle == b.handle && a.color == b.color && a.text == b.text &&
                  a.opacity == b.opacity)
          << pass;
    }
    ASSERT_EQ(quiet.kit.Sounds(), logged.kit.Sounds()) << pass;
  }
  EXPECT_EQ(quiet.kit.FrameLog(), logged.kit.FrameLog());
  EXPECT_TRUE(quiet.kit.MusicLog().empty());
  EXPECT_EQ(logged.kit.MusicLog().back(), "stop");
}

}  // namespace
}  // namespace sr
