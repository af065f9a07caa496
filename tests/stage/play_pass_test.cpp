// What a play pass reports: the moves that the sounds follow (a take-off, a
// landing on a platform, the start of a sink) and what ended the round, each
// in the one pass it happens. The pass runs without a view, as the route
// finder runs it.
#include "stage/play_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "stage/shipped_stage.h"
#include "tests/support/stage_holes.h"

namespace sr {

void PrintTo(const PlayPassResult& r, std::ostream* out) {
  *out << "{jumped " << r.jumped << ", landed " << r.landed << ", sank " << r.sank << ", end "
       << static_cast<int>(r.end) << "}";
}

namespace {

// Passes of the play screen alone, with the keys' hold counters kept as the
// frame loop keeps them.
class PlayRun {
 public:
  // The player standing on the ground with its left edge at stage x `worldX`,
  // which stays put while nothing is held: the screen scrolls under it.
  explicit PlayRun(float worldX) {
    round.screenX = std::min(worldX, 600.0f);
    round.scrollX = round.screenX - worldX;
    round.worldX = worldX;
  }

  PlayPassResult Pass(const std::vector<Key>& held = {}) {
    for (std::size_t k = 0; k < kit::kKeyCount; ++k) {
      const bool down = std::find_if(held.begin(), held.end(),
                                     [k](Key key) { return kit::Index(key) == k; }) != held.end();
      input_.keyState[k] = down;
      input_.keyHold[k] = down ? input_.keyHold[k] + 1 : 0;
    }
    return RunPlayPass(ShippedStage(), round, input_, scene);
  }

  RoundState round;
  Scene scene = Scene::Playing;

 private:
  Input input_;
};

constexpr PlayPassResult kQuiet{};
constexpr PlayPassResult kJumped{.jumped = true};
constexpr PlayPassResult kLanded{.landed = true};
constexpr PlayPassResult kSank{.sank = true};

struct Leg {
  int passes;
  std::vector<Key> held;
};

// Each story plays its legs from its start and names the passes that report
// something; every other pass must report nothing.
TEST(PlayPass, ReportsEachMoveInThePassItHappens) {
  constexpr JumpPhase kGround = JumpPhase::OnGround;
  const struct {
    const char* name;
    float startX;
    bool onPlatform1;
    std::vector<Leg> legs;
    std::map<int, PlayPassResult> reports;
    JumpPhase endPhase;
    // 0 once a platform jump has come down: the next press there jumps.
    int platformJumpTick = kRoundStart.platformJumpTick;
  } stories[] = {
      // Landing back on the ground is no landing: only platforms count.
      {"one ground jump", 100, false, {{1, {Key::Space}}, {100, {}}}, {{1, kJumped}}, kGround},
      // Held, the next jump starts in the pass after the last one lands.
      {"space held: a bounce every 81 passes",
       100,
       false,
       {{200, {Key::Space}}},
       {{1, kJumped}, {82, kJumped}, {163, kJumped}},
       JumpPhase::GroundJump},
      // Up from the left of platform 1, walking: still rising, and still
      // below the platform's top, the jump lands as soon as it is over the
      // platform. The first press up there re-lands on the spot, which is
      // neither a jump nor a landing; the next press jumps, and the jump
      // comes down on the platform again.
      {"onto platform 1 and a platform jump",
       300,
       false,
       {{1, {Key::Space}},
        {20, {Key::Right}},
        {50, {}},
        {1, {Key::Space}},
        {5, {}},
        {1, {Key::Space}},
        {90, {}}},
       {{1, kJumped}, {20, kLanded}, {78, kJumped}, {158, kLanded}},
       JumpPhase::OnPlatform},
      // The same climb once a platform jump has been made: a fresh press in
      // the landing pass goes straight on into a platform jump, which is a
      // take-off and no landing.
      {"onto platform 1 and off again in one pass",
       300,
       false,
       {{1, {Key::Space}}, {18, {Key::Right}}, {1, {Key::Right, Key::Space}}, {90, {}}},
       {{1, kJumped}, {20, kJumped}, {100, kLanded}},
       JumpPhase::OnPlatform,
       0},
      // Walking off a platform is a fall, and a fall lands on the ground.
      {"off platform 1 to the left and down", 360, true, {{30, {Key::Left}}}, {}, kGround},
      // The take-off itself meets the spikes over the ground at x 2176..2336:
      // the pass reports both.
      {"a jump into spikes",
       2310,
       false,
       {{1, {Key::Space}}},
       {{1, {.jumped = true, .end = RoundEnd::Spikes}}},
       kGround},
  };
  for (const auto& story : stories) {
    PlayRun run(story.startX);
    run.round.platformJumpTick = story.platformJumpTick;
    if (story.onPlatform1) {
      run.round.jumpPhase = JumpPhase::OnPlatform;
      run.round.onPlatformLevel = 1;
      run.round.abovePlatformLevel = 1;
      run.round.playerY = kPlatformY;
      run.round.trackY = kPlatformY;
    }
    int pass = 0;
    for (const Leg& leg : story.legs) {
      for (int i = 0; i < leg.passes; ++i) {
        ++pass;
        const auto reported = story.reports.find(pass);
        const PlayPassResult expected = reported == story.reports.end() ? kQuiet : reported->second;
        EXPECT_EQ(run.Pass(leg.held), expected) << story.name << ", pass " << pass;
      }
    }
    const bool ended = story.reports.rbegin() != story.reports.rend() &&
                       story.reports.rbegin()->second.end != RoundEnd::None;
    EXPECT_EQ(run.scene, ended ? Scene::GameOver : Scene::Playing) << story.name;
    EXPECT_EQ(run.round.jumpPhase, story.endPhase) << story.name;
  }
}

// Over any hole the player sinks 3, 6, 9... pixels a pass; the first pass of
// the sink reports it, and the ninth takes the player out of the screen and
// ends the round. At the hole's edges the player stands and nothing happens.
// The holes as the stage picture gives them: from x1 to x2 the player sinks
// when x1 < worldX < x2 - 32.
TEST(PlayPass, EveryHoleSinksThenTheRoundEndsByFalling) {
  for (const testsupport::PictureHole& hole : testsupport::kPictureHoles) {
    const struct {
      float x;
      bool sinks;
    } probes[] = {
        {hole.x1, false}, {hole.x1 + 1, true}, {hole.x2 - 33, true}, {hole.x2 - 32, false}};
    for (const auto& probe : probes) {
      const auto at = ::testing::Message() << "hole at column " << hole.column << ", x " << probe.x;
      PlayRun run(probe.x);
      for (int pass = 1; pass <= 9; ++pass) {
        PlayPassResult expected = kQuiet;
        if (probe.sinks && pass == 1) expected = kSank;
        if (probe.sinks && pass == 9) expected.end = RoundEnd::Fell;
        EXPECT_EQ(run.Pass(), expected) << at << ", pass " << pass;
      }
      EXPECT_EQ(run.scene, probe.sinks ? Scene::GameOver : Scene::Playing) << at;
    }
  }
}

// The goal needs the player on the ground past x 3104: a step right reaches
// the stage x in the next pass, and that pass ends the round.
TEST(PlayPass, TheGoalEndsTheRoundInThePassThatReachesIt) {
  PlayRun run(3102);
  EXPECT_EQ(run.Pass({Key::Right}), kQuiet);
  EXPECT_EQ(run.round.worldX, 3102.0f);
  EXPECT_EQ(run.Pass({Key::Right}), (PlayPassResult{.end = RoundEnd::Goal}));
  EXPECT_EQ(run.scene, Scene::Cleared);
  EXPECT_EQ(run.round.worldX, kRoundStart.worldX);
}

}  // namespace
}  // namespace sr
