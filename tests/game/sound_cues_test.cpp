// The sounds each pass asks for, heard on the recording kit through the real
// frame loop: the example scripts from the menu on, a round onto a platform,
// and rounds that end on spikes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "record/key_script.h"
#include "record/script_cursor.h"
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

TEST(SoundCues, PausingIsSilentAndLeavingItSoundsLikeAnyWayBack) {
  GameHarness h;
  h.StartRound();
  h.kit.RequestPause();
  h.Pass();
  EXPECT_TRUE(h.kit.Sounds().empty());
  h.Pass({Key::Space});  // held through the pause: no jump
  EXPECT_TRUE(h.kit.Sounds().empty());
  h.Pass({Key::Backspace});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  EXPECT_EQ(h.kit.Sounds(), (std::vector<Sound>{Sound::Back}));
}

}  // namespace
}  // namespace sr
