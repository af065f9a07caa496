// Practice from a point of a winning route: the points are where they claim,
// the route's passes run unseen up to the point, a retry comes back to
// exactly that state, and a practice session's record verifies like any
// record but never becomes the best run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/run_time.h"
#include "game/trace_line.h"
#include "record/best_run.h"
#include "record/ghost_run.h"
#include "record/practice/practice_points.h"
#include "record/practice/practice_routes.h"
#include "record/record_check.h"
#include "record/record_format.h"
#include "tests/support/game_harness.h"
#include "tests/support/memory_choices.h"
#include "tests/support/practice_session.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;
using testing::GameHarness;
using testing::MemoryChoices;
using testing::PracticeSession;

// The game as a trace line, whatever pass it is: what the round looks like.
std::string StateOf(const Game& game) { return CheckLine(0, game); }

// Keys held in each pass of a route, from its first.
std::vector<kit::KeySet> PassesOf(const Route& route) {
  std::vector<kit::KeySet> passes;
  for (const RouteRun& run : route) passes.insert(passes.end(), run.count, run.keys);
  return passes;
}

// The route played through the frame loop from the title; after each pass
// its round, what the pass did, and the state.
struct RoutePass {
  RoundState round;
  PlayPassResult moves;
  Scene scene;
  std::string state;
};

std::vector<RoutePass> PlayRoute(const Route& route) {
  GameHarness h;
  std::vector<RoutePass> passes;
  for (const kit::KeySet& keys : PassesOf(route)) {
    h.kit.SetKeys(keys);
    RunPass(h.kit, h.game);
    passes.push_back({h.game.round, h.game.playPass, h.game.scene, StateOf(h.game)});
  }
  return passes;
}

// Pass n (from 1) of a played route.
const RoutePass& At(const std::vector<RoutePass>& passes, std::uint64_t n) { return passes[n - 1]; }

TEST(PracticeRoute, TheShippedRouteIsTheWinningExample) {
  const std::string text = ReadText(fs::path(EXAMPLES_DIR) / "win.keys");
  EXPECT_EQ(RouteText(ShippedRoute()), RouteText(RouteOf(ParsedOrFail(text).lines)));
  EXPECT_EQ(RouteKeys(ShippedRoute(), kRouteRoundStart)[kit::Index(Key::Enter)], true);
}

// Each place is found again by playing the route through the frame loop:
// kPracticeLead passes after a platform's point the hero reaches that
// platform's stretch for the first time, and at the final stretch the hero
// stands on the ground a pass before the route's last take-off, after which
// it reaches the goal.
TEST(PracticeRoute, PlacesAreWhereTheyClaim) {
  const Route& route = ShippedRoute();
  const RoutePlaces places = FindRoutePlaces(route);
  const std::vector<RoutePass> passes = PlayRoute(route);
  ASSERT_EQ(passes.back().scene, Scene::Cleared);
  EXPECT_EQ(places.start, kRouteRoundStart);
  EXPECT_EQ(At(passes, places.start).scene, Scene::Playing);
  ASSERT_LT(places.start, places.platform1);
  ASSERT_LT(places.platform1, places.platform2);
  ASSERT_LT(places.platform2, places.finalStretch);

  // Where a 32-pixel hero overlaps each platform (stage/platform_spans.h).
  const struct {
    const char* name;
    std::uint64_t point;
    float from, to;
  } kPlatforms[] = {
      {"platform 1", places.platform1, 352, 1504},
      {"platform 2", places.platform2, 1728, 3008},
  };
  for (const auto& c : kPlatforms) {
    const std::uint64_t reached = c.point + kPracticeLead;
    for (std::uint64_t n = kRouteRoundStart; n <= reached; ++n) {
      const float x = At(passes, n).round.worldX;
      EXPECT_EQ(x > c.from && x < c.to, n == reached) << c.name << " pass " << n << " x " << x;
    }
  }

  // The final stretch: standing on the ground, and the next pass takes off.
  EXPECT_EQ(At(passes, places.finalStretch).round.jumpPhase, JumpPhase::OnGround);
  EXPECT_EQ(At(passes, places.finalStretch).round.playerY, 352.0f);
  const std::uint64_t lastJump = places.finalStretch + 1;
  EXPECT_TRUE(At(passes, lastJump).moves.jumped);
  for (std::uint64_t n = lastJump + 1; n <= passes.size(); ++n) {
    EXPECT_FALSE(At(passes, n).moves.jumped) << n;
  }
}

// A practice line names its pass and its route; anything else is no
// practice line.
TEST(PracticeRoute, PracticeLineReadsBackAndNothingElseReadsAsOne) {
  const std::string line = PracticeLineText(1520, 0x0123456789abcdefull);
  EXPECT_EQ(line, "# practice from 1520 of 0123456789abcdef\n");
  const std::optional<PracticeFrom> read = ParsePracticeLine(line.substr(0, line.size() - 1));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pass, 1520u);
  EXPECT_EQ(read->routeHash, 0x0123456789abcdefull);
  for (const char* other : {
           "# practice from 0 of 0123456789abcdef",
           "# practice from 12 of 0123456789ABCDEF",
           "# practice from 12 of 0123456789abcde",
           "# practice from 12 0123456789abcdef",
           "# practice from x of 0123456789abcdef",
           "# practice 12 of 0123456789abcdef",
           "# check 12 0123456789abcdef",
       }) {
    EXPECT_FALSE(ParsePracticeLine(other)) << other;
  }
  // Replays pass over it as they pass over comments.
  const FormatLine format = ParseFormatLine(line.substr(0, line.size() - 1));
  EXPECT_EQ(format.kind, FormatLine::Kind::Other);
}

class PracticeTest : public ::testing::Test {
 protected:
  PracticeTest() {
    fs::create_directories(dir_ / "runs");
    MakeBest();
    offer_ = RoutePoints(ShippedRoute());
    bestRoute_ = BestRunRoute(best_->roundKeys);
    AddBestRunPoints(offer_, bestRoute_, best_->round.time);
  }

  // The best run: a round lost by a retry, then the winning route from its
  // round's second pass, so that the winning round starts with retry.
  void MakeBest() {
    std::string script = "1\n1 enter\n30 right\n1 retry\n";
    const std::vector<kit::KeySet> win = PassesOf(ShippedRoute());
    for (std::size_t i = kRouteRoundStart; i < win.size(); ++i) {
      AppendKeyLine(script, 1, MaskOf(win[i]));
    }
    bestScript_ = script;
    RecordedRun run(script, RecordPlace{"", dir_ / "runs/best-source.keys"});
    run.Run();
    ASSERT_TRUE(OfferBestRun(dir_ / "runs/best-source.keys", folder(), log_));
    best_ = LoadBestRun(folder(), log_);
    ASSERT_TRUE(best_);
    ASSERT_EQ(best_->round.firstPass, 33u);
  }

  std::string folder() const { return dir_.path() + "/"; }

  // The state of the best run's record at its round's pass n.
  std::string BestStateAt(std::uint64_t roundPass) {
    GameHarness h;
    const std::vector<KeyMask> keys = PassKeys(bestScript_);
    const std::uint64_t last = best_->round.firstPass - 1 + roundPass;
    for (std::uint64_t n = 1; n <= last; ++n) {
      h.kit.SetKeys(KeysOf(keys[n - 1]));
      RunPass(h.kit, h.game);
    }
    return StateOf(h.game);
  }

  // The state a practice from the point must start in: its route played from
  // the title, through the frame loop, to the point.
  static std::string RouteStateAt(const PracticePoint& point) {
    return At(PlayRoute(*point.route), point.pass).state;
  }

  // A session that walks a little, pauses and practises from entry i.
  void PracticeFrom(PracticeSession& s, std::size_t i) {
    s.Pass();
    s.Pass({Key::Enter});
    for (int n = 0; n < 20; ++n) s.Pass({Key::Right});
    s.PracticeFromPause(static_cast<int>(i));
  }

  testsupport::TempDir dir_;
  std::vector<std::string> logged_;
  LogLine log_ = [this](const std::string& line) { logged_.push_back(line); };
  std::optional<BestRun> best_;
  std::string bestScript_;
  Route bestRoute_;
  PracticeOffer offer_;
};

// Best runs whose round starts in a key line of several passes: Enter held
// from the title on into the round, and a retry held for a few passes. A
// held key is no new press, so neither pauses nor restarts the round again,
// and every point of the route must start in the best run's own state.
TEST(PracticeBestRunHeldKeys, PointsStartWhereTheBestRunWasThoughKeysWereHeld) {
  const std::vector<kit::KeySet> win = PassesOf(ShippedRoute());
  struct Case {
    const char* name;
    std::string before;       // the passes before the round's first
    Key held;                 // held from the round's first pass
    std::uint64_t heldFor;    // passes of the round, its first included
    std::uint64_t firstPass;  // the round's, in the record
  };
  const Case cases[] = {
      {"Enter held into the round", "1\n", Key::Enter, 6, 2},
      {"retry held", "1\n1 enter\n30 right\n", Key::Retry, 4, 33},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "runs");
    std::string script = c.before;
    // The round's first pass holds what the next ones hold, so that the
    // record writes them as one key line of several passes.
    kit::KeySet first = win[kRouteRoundStart];
    first[kit::Index(c.held)] = true;
    AppendKeyLine(script, 1, MaskOf(first));
    for (std::size_t i = kRouteRoundStart; i < win.size(); ++i) {
      kit::KeySet keys = win[i];
      if (i + 1 < kRouteRoundStart + c.heldFor) keys[kit::Index(c.held)] = true;
      AppendKeyLine(script, 1, MaskOf(keys));
    }
    std::vector<std::string> logged;
    const LogLine log = [&](const std::string& line) { logged.push_back(line); };
    RecordedRun run(script, RecordPlace{"", dir / "runs/held.keys"});
    run.Run();
    const std::string folder = dir.path() + "/";
    ASSERT_TRUE(OfferBestRun(dir / "runs/held.keys", folder, log))
        << c.name << ::testing::PrintToString(logged);
    const std::optional<BestRun> best = LoadBestRun(folder, log);
    ASSERT_TRUE(best) << c.name;
    ASSERT_EQ(best->round.firstPass, c.firstPass) << c.name;

    const Route route = BestRunRoute(best->roundKeys);
    PracticeOffer offer;
    AddBestRunPoints(offer, route, best->round.time);
    ASSERT_FALSE(offer.empty()) << c.name;
    const std::vector<RoutePass> played = PlayRoute(route);
    const std::vector<KeyMask> keys = PassKeys(script);
    GameHarness h;
    std::uint64_t pass = 0;
    for (const PracticePoint& point : offer) {
      const std::uint64_t roundPass = point.spot.seconds * 60;
      for (; pass < best->round.firstPass - 1 + roundPass; ++pass) {
        h.kit.SetKeys(KeysOf(keys[pass]));
        RunPass(h.kit, h.game);
      }
      EXPECT_EQ(At(played, point.pass).state, StateOf(h.game))
          << c.name << ", " << point.spot.seconds << " s";
    }
  }
}

TEST_F(PracticeTest, OfferHoldsTheShippedPlacesThenTheBestRunEveryFiveSeconds) {
  ASSERT_GE(offer_.size(), 4u);
  EXPECT_EQ(offer_[0].spot.place, PracticePlace::Start);
  EXPECT_EQ(offer_[3].spot.place, PracticePlace::FinalStretch);
  std::uint64_t seconds = 0;
  for (std::size_t i = 4; i < offer_.size(); ++i) {
    seconds += kBestRunStepSeconds;
    EXPECT_EQ(offer_[i].spot.seconds, seconds);
    EXPECT_EQ(offer_[i].pass, 1 + seconds * 60);
    EXPECT_LT(seconds * 60, best_->round.time);
  }
  EXPECT_GE((seconds + kBestRunStepSeconds) * 60, best_->round.time);
}

// The best run's points start in the best run's own state at that time of
// its round, although its round began with a retry; a ghost of it, stepped
// through the unseen passes, stands where the player stands.
TEST_F(PracticeTest, BestRunPointsStartWhereTheBestRunWas) {
  GhostRun ghost(best_->roundKeys, best_->round);
  for (std::size_t i = 4; i < offer_.size(); i += 2) {
    PracticeSession s(offer_, dir_.path());
    s.game.extras.companion = &ghost;
    PracticeFrom(s, i);
    const std::uint64_t roundPass = offer_[i].spot.seconds * 60;
    EXPECT_EQ(s.game.roundPasses, roundPass) << i;
    EXPECT_EQ(StateOf(s.game), BestStateAt(roundPass)) << i;
    kit::HeadlessKit drawn;
    ghost.DrawUnderPlayer(drawn, 0);
    ASSERT_EQ(drawn.Calls().size(), 1u) << i;
    EXPECT_EQ(drawn.Calls()[0].x, static_cast<int>(s.game.round.screenX)) << i;
    EXPECT_EQ(drawn.Calls()[0].y, static_cast<int>(s.game.round.playerY)) << i;
  }
}

// From each point: the earlier session's record closes and verifies; the
// practice's record starts with the route's passes, says where the player
// took over, verifies after a win played on from there, and is refused as
// the best run with one line.
TEST_F(PracticeTest, RecordFromEachPointVerifiesAndNeverBecomesTheBest) {
  const std::string bestBefore = ReadText(BestRecordPath(folder()));
  for (std::size_t i = 0; i < offer_.size(); ++i) {
    const PracticePoint& point = offer_[i];
    PracticeSession s(offer_, dir_.path());
    PracticeFrom(s, i);
    ASSERT_EQ(s.game.scene, Scene::Playing) << i;
    EXPECT_EQ(s.game.roundPasses, point.pass - 1) << i;
    EXPECT_EQ(StateOf(s.game), RouteStateAt(point)) << i;
    const std::vector<kit::KeySet> route = PassesOf(*point.route);
    for (std::size_t n = point.pass; n < route.size() && s.game.scene == Scene::Playing; ++n) {
      s.Pass(route[n]);
    }
    s.Finish();
    ASSERT_EQ(s.paths().size(), 2u) << i;

    const std::string earlier = ReadText(s.paths()[0]);
    const RecordVerdict first = VerifyRecordText(earlier);
    EXPECT_EQ(first.status, 0) << i << ": " << first.message;
    EXPECT_EQ(first.passes, 22u) << i;
    EXPECT_EQ(earlier.find(kPracticeLineStart), std::string::npos) << i;

    const std::string practice = ReadText(s.paths()[1]);
    const std::string line = PracticeLineText(point.pass, RouteHash(*point.route));
    EXPECT_NE(practice.find("Z\n" + line), std::string::npos) << i << ":\n" << practice;
    const RecordVerdict verdict = VerifyRecordText(practice);
    EXPECT_EQ(verdict.status, 0) << i << ": " << verdict.message;
    EXPECT_TRUE(verdict.result.starts_with("clear ")) << i << ": " << verdict.result;

    logged_.clear();
    EXPECT_FALSE(OfferBestRun(s.paths()[1], folder(), log_)) << i;
    ASSERT_EQ(logged_.size(), 1u) << i;
    EXPECT_NE(logged_[0].find("practice"), std::string::npos) << logged_[0];
  }
  EXPECT_EQ(ReadText(BestRecordPath(folder())), bestBefore);
}

// A practice record whose practice line names another point or route than
// the passes it starts with, or a speed no game plays at, is refused with a
// line that says which; the record as the game wrote it verifies.
TEST_F(PracticeTest, APracticeLineThatDoesNotMatchItsPassesIsRefused) {
  ASSERT_GE(offer_.size(), 5u);
  const auto practiceRecord = [&](std::size_t i) {
    PracticeSession s(offer_, dir_.path());
    PracticeFrom(s, i);
    // Off the route at once: the passes after the point are no route's.
    for (int n = 0; n < 90; ++n) s.Pass({Key::Left});
    s.Finish();
    return ReadText(s.paths().at(1));
  };
  const std::string shipped = practiceRecord(1);  // from the first platform
  const std::string best = practiceRecord(4);     // five seconds into the best run
  const PracticePoint& platform = offer_[1];
  const PracticePoint& later = offer_[2];
  const PracticePoint& fiveSeconds = offer_[4];
  const std::uint64_t shippedHash = RouteHash(*platform.route);
  const std::uint64_t bestHash = RouteHash(*fiveSeconds.route);
  const auto line = [](std::uint64_t pass, std::uint64_t hash) {
    return PracticeLineText(pass, hash);
  };
  const auto with = [](std::string record, const std::string& from, const std::string& to) {
    const std::size_t at = record.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? record : record.replace(at, from.size(), to);
  };
  const std::string shippedLine = line(platform.pass, shippedHash);
  const std::string bestLine = line(fiveSeconds.pass, bestHash);
  const struct {
    const char* name;
    std::string record;
    std::string refusal;  // a part of the message; "" when it verifies
  } cases[] = {
      {"the shipped route as written", shipped, ""},
      {"the best run as written", best, ""},
      {"a pass past the point", with(shipped, shippedLine, line(platform.pass + 1, shippedHash)),
       "names no point the game offers on the shipped route"},
      {"a later point of the same route", with(shipped, shippedLine, line(later.pass, shippedHash)),
       "is not the shipped route's"},
      {"the shipped passes as a best run's",
       with(shipped, shippedLine, line(platform.pass, bestHash)),
       "names no point the game offers on a best run's route"},
      {"a best run's point off by a pass",
       with(best, bestLine, line(fiveSeconds.pass - 1, bestHash)),
       "names no point the game offers on a best run's route"},
      {"a point past the record's end", with(best, bestLine, line(1 + 300 * 1000, bestHash)),
       "is past the record's "},
      {"a practice line with no hash",
       with(shipped, shippedLine, "# practice from " + std::to_string(platform.pass) + "\n"),
       "a practice line is \"# practice from PASS of HASH\""},
      {"a speed of 250%", with(shipped, shippedLine, shippedLine + "# assist speed 250\n"),
       "an assist speed line is \"# assist speed PERCENT\", PERCENT from 1 to 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordVerdict verdict = VerifyRecordText(c.record);
    if (c.refusal.empty()) {
      EXPECT_EQ(verdict.status, 0) << verdict.message;
    } else {
      EXPECT_NE(verdict.status, 0);
      EXPECT_NE(verdict.message.find(c.refusal), std::string::npos) << verdict.message;
    }
  }
}

// However a practice round is started again (retry in play, the pause
// menu's restart, retry on GAME OVER or GAME CLEAR), it is back in the state
// choosing the point gave, and the record of it all verifies.
TEST_F(PracticeTest, RetryComesBackToTheStateOfTheFirstStart) {
  const auto pauseRestart = [](PracticeSession& s) {
    s.Pass({}, true);
    s.Pass({Key::Down});
    s.Pass({Key::Enter});
    s.Pass({Key::Right, Key::Space});  // the retry is pressed in this pass
  };
  const auto retryInPlay = [](PracticeSession& s) { s.Pass({Key::Retry, Key::Right, Key::Space}); };
  const auto retryAtTheEnd = [](PracticeSession& s) {
    for (int n = 0; n < 3000 && s.game.scene == Scene::Playing; ++n) s.Pass({Key::Right});
    ASSERT_NE(s.game.scene, Scene::Playing);
    s.Pass({Key::Retry});
    s.Pass({Key::Retry, Key::Left});
  };
  // clang-format off
  const struct { const char* name; std::function<void(PracticeSession&)> retry; } kRetries[] = {
    {"retry in play",      retryInPlay},
    {"pause menu restart", pauseRestart},
    {"retry at the end",   retryAtTheEnd},
  };
  // clang-format on
  for (std::size_t i = 0; i < offer_.size(); i += 3) {
    for (const auto& c : kRetries) {
      const std::string where = std::string(c.name) + " at point " + std::to_string(i);
      PracticeSession s(offer_, dir_.path());
      PracticeFrom(s, i);
      const std::string first = StateOf(s.game);
      const std::uint64_t firstPasses = s.game.roundPasses;
      // On along the route for a while (it never loses), then the retry.
      const std::vector<kit::KeySet> route = PassesOf(*offer_[i].route);
      const auto playOn = [&](std::uint64_t passes) {
        for (std::uint64_t n = 0; n < passes; ++n) s.Pass(route[offer_[i].pass + n]);
      };
      playOn(30);
      ASSERT_NE(StateOf(s.game), first) << where;
      c.retry(s);
      s.CatchUp();
      EXPECT_EQ(StateOf(s.game), first) << where;
      EXPECT_EQ(s.game.roundPasses, firstPasses) << where;
      // Once more, so that a retry in a retried round works too.
      playOn(10);
      s.Pass({Key::Retry});
      s.CatchUp();
      EXPECT_EQ(StateOf(s.game), first) << where;
      s.Pass({Key::Left});
      s.Finish();
      const RecordVerdict verdict = VerifyRecordText(ReadText(s.paths().back()));
      EXPECT_EQ(verdict.status, 0) << where << ": " << verdict.message;
    }
  }
}

// GAME CLEAR in practice shows its time, but never a new best: a practice
// never becomes the best run.
TEST_F(PracticeTest, ClearInPracticeIsNoNewBest) {
  for (const bool practising : {false, true}) {
    kit::HeadlessKit kit;
    Game game;
    game.roundPasses = 2400;
    game.extras.recording = true;
    game.extras.bestTime = 2600;
    game.extras.settings.language = Language::English;
    if (practising) game.practice.point = offer_[2];
    DrawClearTimes(kit, game);
    bool newBest = false;
    for (const kit::DrawCall& call : kit.Calls()) newBest = newBest || call.text == "NEW BEST";
    EXPECT_EQ(newBest, !practising);
  }
}

// Back on the title, the practice is over: a round started from the menu
// plays as ever, and retry there is an ordinary retry.
TEST_F(PracticeTest, TheTitleEndsThePractice) {
  PracticeSession s(offer_, dir_.path());
  PracticeFrom(s, 1);
  s.Pass({}, true);
  s.Pass({Key::Backspace});
  EXPECT_FALSE(s.game.practice.active());
  s.Pass();
  s.Pass({Key::Enter});
  EXPECT_EQ(s.game.roundPasses, 1u);
  for (int n = 0; n < 10; ++n) s.Pass({Key::Right});
  s.Pass({Key::Retry});
  EXPECT_FALSE(s.game.practice.catchingUp());
  EXPECT_EQ(s.game.roundPasses, 1u);
}

// The options on the title offer "Practice from" as well, before Back.
TEST_F(PracticeTest, OptionsOnTheTitleOfferPractice) {
  PracticeSession s(offer_, dir_.path());
  s.Pass();
  s.kit.RequestOptions();
  MemoryChoices choices;
  s.game.extras.choices = &choices;
  s.Pass();
  ASSERT_EQ(s.game.held.shown, HeldMenu::Options);
  s.Pass({Key::Up});  // round to Back, then up to "Practice from"
  s.Pass();
  s.Pass({Key::Up});
  s.Pass({Key::Enter});
  ASSERT_EQ(s.game.held.shown, HeldMenu::Practice);
  s.Pass({Key::Down});
  s.Pass({Key::Enter});
  s.CatchUp();
  EXPECT_EQ(StateOf(s.game), RouteStateAt(offer_[1]));
  s.Finish();
  ASSERT_EQ(s.paths().size(), 2u);  // the title's pass, then the practice
  EXPECT_EQ(VerifyRecordText(ReadText(s.paths()[1])).status, 0);
}

}  // namespace
}  // namespace sr
