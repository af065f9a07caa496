// The sounds each pass asks for: from what the play pass reported, and heard
// on the recording kit through the real frame loop (the example scripts from
// the menu on, a round onto a platform, each way a round ends).
#include "game/sound_cues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/script_cursor.h"
#include "record/script_reader.h"
#include "stage/heights.h"
#include "tests/support/game_harness.h"

namespace sr {
namespace {

using kit::Sound;
using testing::GameHarness;

struct Heard {
  int pass;  // counting from 1, as the replay tool does
  Sound sound;
  friend bool operator==(const Heard&, const Heard&) = default;
};

void PrintTo(const Heard& heard, std::ostream* out) {
  *out << heard.pass << " " << kit::SoundName(heard.sound);
}

// Plays a key script through the frame loop and lists every sound asked for.
// `seen` is called after each pass with its number.
std::vector<Heard> Play(
    const std::string& script, GameHarness& h, const std::function<void(int)>& seen = [](int) {}) {
  const sr::ParsedScript parsed = sr::ParseKeyScript(script);
  EXPECT_FALSE(parsed.error.has_value());
  std::vector<Heard> heard;
  for (sr::ScriptCursor cursor(parsed.lines); cursor.HasPass();) {
    h.kit.SetKeys(cursor.keys());
    const PassResult result = RunPass(h.kit, h.game);
    cursor.Advance();
    const int pass = static_cast<int>(cursor.passes());
    for (const Sound sound : h.kit.Sounds()) heard.push_back({pass, sound});
    seen(pass);
    if (result != PassResult::Continue) return heard;
  }
  return heard;
}

std::string Example(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

TEST(SoundCues, EachEffectInThePassThatCausesIt) {
  const struct {
    const char* name;
    std::string script;
    std::vector<Heard> heard;
  } cases[] = {
      // The highlight wraps from the first entry to the last; Enter there
      // quits, and the choice still sounds.
      {"quit.keys", Example("quit.keys"), {{31, Sound::MenuMove}, {42, Sound::MenuChoose}}},
      {"instructions.keys",
       Example("instructions.keys"),
       {{31, Sound::MenuMove}, {42, Sound::MenuChoose}, {163, Sound::Back}}},
      // Two jumps over spikes, then the first pass of sinking into the hole;
      // falling out of the screen a few passes later adds nothing.
      {"lose-in-a-hole.keys",
       Example("lose-in-a-hole.keys"),
       {{1, Sound::MenuChoose}, {122, Sound::Jump}, {203, Sound::Jump}, {317, Sound::Drop}}},
      // Up onto platform 1. The first press up there re-lands on the spot, as
      // the instructions warn, and is silent; the next one jumps.
      {"onto a platform",
       "1 enter\n60 right\n1 right space\n60 right\n1 space\n10\n1 space\n80\n",
       {{1, Sound::MenuChoose},
        {62, Sound::Jump},
        {118, Sound::Land},
        {134, Sound::Jump},
        {214, Sound::Land}}},
      // Walking into the first spike bed on the ground, then Enter on the
      // game over screen.
      {"into the spikes",
       "1 enter\n200 right\n1 enter\n",
       {{1, Sound::MenuChoose}, {149, Sound::Spike}, {202, Sound::Back}}},
      // Holding Space on the menu: the round's first pass already jumps.
      {"jumping from the first pass",
       "1 enter space\n",
       {{1, Sound::MenuChoose}, {1, Sound::Jump}}},
  };
  for (const auto& c : cases) {
    GameHarness h;
    EXPECT_EQ(Play(c.script, h), c.heard) << c.name;
  }
}

TEST(SoundCues, WinningRoutesSoundTheDropsAndTheGoal) {
  const struct {
    const char* name;
    int jumps;
    int drops;
  } routes[] = {{"win.keys", 25, 0}, {"win-underground.keys", 14, 10}};
  for (const auto& route : routes) {
    GameHarness h;
    int clearedAt = 0;
    int firstSinkPasses = 0;
    float trackY = kGroundY;
    const std::vector<Heard> heard = Play(Example(route.name), h, [&](int pass) {
      if (clearedAt == 0 && h.game.scene == Scene::Cleared) clearedAt = pass;
      const float now = h.game.round.trackY;
      if (now > kGroundY && trackY <= kGroundY) ++firstSinkPasses;
      trackY = now;
    });
    ASSERT_GE(heard.size(), 2u) << route.name;
    EXPECT_EQ(heard.front(), (Heard{2, Sound::MenuChoose})) << route.name;
    EXPECT_EQ(heard.back(), (Heard{clearedAt, Sound::Clear})) << route.name;
    const auto count = [&heard](Sound sound) {
      return std::count_if(heard.begin(), heard.end(),
                           [sound](const Heard& one) { return one.sound == sound; });
    };
    EXPECT_EQ(count(Sound::Jump), route.jumps) << route.name;
    EXPECT_EQ(count(Sound::Drop), route.drops) << route.name;
    EXPECT_EQ(count(Sound::Drop), firstSinkPasses) << route.name;
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(route.jumps + route.drops + 2)) << route.name;
  }
}

// A round that ends is reset within its pass, so the spikes are told from a
// hole by what the pass did: sinking at a hole's right end and walking on
// into the spike bed beside it is first a drop, then spikes.
TEST(SoundCues, SpikesBesideAHoleAfterTheDrop) {
  GameHarness h;
  h.StartRound();
  RoundState& r = h.round();
  r.scrollX = -600.0f;
  r.screenX = 288.0f;  // worldX 888 after the next pass's scroll: in the first hole
  std::vector<Heard> heard = Play("4 right\n", h);
  EXPECT_EQ(heard, (std::vector<Heard>{{1, Sound::Drop}, {4, Sound::Spike}}));
  EXPECT_EQ(h.game.scene, Scene::GameOver);
}

// The sound of each way a round ends, and of each move, from what the play
// pass reported. A pass that ends the round sounds only its end: the round
// is reset within it, so the moves on the way are lost with it.
TEST(SoundCues, EachReportedMoveAndRoundEndHasItsSound) {
  const struct {
    const char* name;
    PlayPassResult pass;
    Scene after;
    std::vector<Sound> heard;
  } cases[] = {
      {"nothing happened", {}, Scene::Playing, {}},
      {"a take-off", {.jumped = true}, Scene::Playing, {Sound::Jump}},
      {"a landing on a platform", {.landed = true}, Scene::Playing, {Sound::Land}},
      {"the start of a sink", {.sank = true}, Scene::Playing, {Sound::Drop}},
      {"spikes", {.end = RoundEnd::Spikes}, Scene::GameOver, {Sound::Spike}},
      // The drop already sounded when the sinking began.
      {"fallen out of the screen", {.end = RoundEnd::Fell}, Scene::GameOver, {}},
      {"the goal", {.end = RoundEnd::Goal}, Scene::Cleared, {Sound::Clear}},
      {"a take-off into spikes",
       {.jumped = true, .end = RoundEnd::Spikes},
       Scene::GameOver,
       {Sound::Spike}},
      {"a sink beside spikes",
       {.sank = true, .end = RoundEnd::Spikes},
       Scene::GameOver,
       {Sound::Spike}},
      {"a landing past the goal line",
       {.landed = true, .end = RoundEnd::Goal},
       Scene::Cleared,
       {Sound::Clear}},
  };
  for (const auto& c : cases) {
    Game before;
    before.scene = Scene::Playing;
    Game after = before;
    after.scene = c.after;
    after.playPass = c.pass;
    EXPECT_EQ(SoundCues(before, after), c.heard) << c.name;
  }
}

// Placed on the ground at stage x `worldX` for the next pass.
void PlaceAt(GameHarness& h, float worldX) {
  RoundState& r = h.round();
  r.screenX = std::min(worldX, 600.0f);
  r.scrollX = r.screenX - worldX;
}

// Through the frame loop, each way a round ends sounds once, in the pass that
// ends it, and the screen that follows is silent.
TEST(SoundCues, EachRoundEndSoundsOnceInThePassThatEndsIt) {
  const struct {
    const char* name;
    float worldX;
    bool walkRight;
    int endsIn;
    Scene scene;
    std::vector<Heard> heard;
  } cases[] = {
      // Into the ground spikes at 480..544: over them in pass 5.
      {"walking into spikes", 470, true, 5, Scene::GameOver, {{5, Sound::Spike}}},
      // Sinking through the first hole: out of the screen in pass 9.
      {"falling through a hole", 850, false, 9, Scene::GameOver, {{1, Sound::Drop}}},
      // Past the goal line in the pass after the step.
      {"walking to the goal", 3102, true, 2, Scene::Cleared, {{2, Sound::Clear}}},
  };
  for (const auto& c : cases) {
    GameHarness h;
    h.StartRound();
    PlaceAt(h, c.worldX);
    std::vector<Heard> heard;
    int endedIn = 0;
    for (int pass = 1; pass <= 60; ++pass) {
      if (c.walkRight && endedIn == 0) {
        h.Pass({Key::Right});
      } else {
        h.Pass();
      }
      for (const Sound sound : h.kit.Sounds()) heard.push_back({pass, sound});
      if (endedIn == 0 && h.game.scene != Scene::Playing) endedIn = pass;
    }
    EXPECT_EQ(endedIn, c.endsIn) << c.name;
    EXPECT_EQ(h.game.scene, c.scene) << c.name;
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

TEST(SoundCues, PausingIsSilentAndLeavingItSoundsLikeAnyWayBack) {
  GameHarness h;
  h.StartRound();
  h.kit.RequestPause();
  h.Pass();
  EXPECT_TRUE(h.kit.Sounds().empty());
  h.Pass({Key::Right});  // no walking while paused
  EXPECT_TRUE(h.kit.Sounds().empty());
  h.Pass({Key::Backspace});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  EXPECT_EQ(h.kit.Sounds(), (std::vector<Sound>{Sound::Back}));
}

// The recording kit keeps its call logs as they are: music calls show only
// in a log of their own, and only once it is switched on.
TEST(RecordingKitMusic, LoggedOnlyWhenAsked) {
  kit::HeadlessKit kit;
  ASSERT_EQ(kit.InitKit(), 0);
  EXPECT_EQ(kit.PlayMusic(kit::Tune::Title), 0);
  EXPECT_TRUE(kit.MusicLog().empty());
  kit.SetFrameLog(true);
  kit.SetMusicLog(true);
  kit.PlayMusic(kit::Tune::Caves);
  kit.PauseMusic(true);
  kit.PauseMusic(false);
  kit.StopMusic();
  EXPECT_EQ(kit.MusicLog(), (std::vector<std::string>{"play caves", "pause", "resume", "stop"}));
  EXPECT_TRUE(kit.FrameLog().empty());
  EXPECT_TRUE(kit.Sounds().empty());
}

}  // namespace
}  // namespace sr
