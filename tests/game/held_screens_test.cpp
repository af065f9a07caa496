// The menus that hold the game: the pause menu, the options from the title
// and from the pause, the first start's language choice, and the pause key
// going back from the instructions.
#include "game/held_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/support/memory_choices.h"

namespace sr {
namespace {

using testing::GameHarness;
using testing::MemoryChoices;

bool Drew(const kit::HeadlessKit& kit, const std::string& text) {
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind == kit::DrawCall::Kind::Text && call.text == text) return true;
  }
  return false;
}

class HeldScreensTest : public ::testing::Test {
 protected:
  HeldScreensTest() { h.game.extras.choices = &choices; }

  void Pause() {
    h.kit.RequestPause();
    h.Pass();
  }
  void Options() {
    h.kit.RequestOptions();
    h.Pass();
  }

  MemoryChoices choices;
  GameHarness h;
};

// Each pause menu entry, chosen with Down presses and Enter (or a pad's A).
TEST_F(HeldScreensTest, PauseMenuEntries) {
  // clang-format off
  const struct { const char* name; int downs; Key choose; bool paused; HeldMenu shown; Scene scene; } cases[] = {
    {"resume",  0, Key::Enter, false, HeldMenu::None,    Scene::Playing},
    {"restart", 1, Key::Space, false, HeldMenu::None,    Scene::Playing},
    {"options", 2, Key::Enter, true,  HeldMenu::Options, Scene::Playing},
    {"title",   3, Key::Enter, false, HeldMenu::None,    Scene::Menu},
  };
  // clang-format on
  for (const auto& c : cases) {
    GameHarness g;
    g.game.extras.choices = &choices;
    g.StartRound();
    for (int i = 0; i < 60; ++i) g.Pass({Key::Right});
    g.kit.RequestPause();
    g.Pass();
    ASSERT_TRUE(Drew(g.kit, "ポーズ")) << c.name;
    for (int i = 0; i < c.downs; ++i) {
      g.Pass({Key::Down});
      g.Pass();
    }
    g.Pass({c.choose});
    EXPECT_EQ(g.game.paused, c.paused) << c.name;
    EXPECT_EQ(g.game.held.shown, c.shown) << c.name;
    EXPECT_EQ(g.game.scene, c.scene) << c.name;
  }
}

// Restart presses retry in the next pass of the game, so a record holds it.
TEST_F(HeldScreensTest, RestartPressesRetryInTheNextPass) {
  h.StartRound();
  for (int i = 0; i < 60; ++i) h.Pass({Key::Right});
  Pause();
  h.Pass({Key::Down});
  h.Pass({Key::Enter});
  ASSERT_FALSE(h.game.paused);
  h.Pass();
  EXPECT_TRUE(Held(h.game.input, Key::Retry));
  EXPECT_EQ(h.game.roundPasses, 1u);
  EXPECT_EQ(h.game.round.scrollX, RoundState{}.scrollX - 1.0f);
}

// The pause key is Back on the instructions; as Backspace, it is in the pass.
TEST_F(HeldScreensTest, PauseKeyLeavesTheInstructionsAsBackspace) {
  h.Pass({Key::Down});
  h.Pass({Key::Enter});
  ASSERT_EQ(h.game.scene, Scene::HowToPlay);
  h.kit.RequestPause();
  h.Pass();
  EXPECT_EQ(h.game.scene, Scene::Menu);
  EXPECT_TRUE(Held(h.game.input, Key::Backspace));
  EXPECT_FALSE(h.game.paused);
}

TEST_F(HeldScreensTest, OptionsOpenFromTheTitleOnlyAndChangeTheChoices) {
  for (const Scene scene : {Scene::Playing, Scene::HowToPlay, Scene::GameOver}) {
    GameHarness g;
    g.game.extras.choices = &choices;
    g.game.scene = scene;
    g.kit.RequestOptions();
    g.Pass();
    EXPECT_FALSE(g.game.paused) << static_cast<int>(scene);
  }
  Options();
  ASSERT_EQ(h.game.held.shown, HeldMenu::Options);
  EXPECT_TRUE(Drew(h.kit, "オプション"));
  h.Pass({Key::Right});  // language: English
  EXPECT_EQ(choices.choices.game.language, Language::English);
  EXPECT_EQ(h.game.extras.settings.language, Language::English);
  EXPECT_TRUE(Drew(h.kit, "OPTIONS"));
  for (int i = 0; i < 6; ++i) {  // down to the timer
    h.Pass({Key::Down});
    h.Pass();
  }
  h.Pass({Key::Enter});
  EXPECT_TRUE(choices.choices.game.timer);
  EXPECT_TRUE(h.game.extras.settings.timer);
  h.Pass({Key::Backspace});
  EXPECT_FALSE(h.game.paused);
  h.Pass();
  EXPECT_TRUE(Drew(h.kit, "Start"));  // the title menu, now in English
  EXPECT_EQ(h.game.scene, Scene::Menu);
}

// Volume steps by ten within 0 to 100; choosing goes round after the loudest.
TEST_F(HeldScreensTest, VolumeSteps) {
  Options();
  h.Pass({Key::Down});
  // clang-format off
  const struct { int from; Key key; int to; } cases[] = {
    {80, Key::Right, 90}, {100, Key::Right, 100}, {0, Key::Left, 0}, {75, Key::Left, 70},
    {75, Key::Right, 80}, {100, Key::Enter, 0},   {40, Key::Space, 50},
  };
  // clang-format on
  for (const auto& c : cases) {
    choices.choices.kit.volume = c.from;
    h.Pass();
    h.Pass({c.key});
    EXPECT_EQ(choices.choices.kit.volume, c.to) << c.from;
  }
}

// The music's volume, right under the effects', steps by ten as theirs does
// and leaves theirs as it is.
TEST_F(HeldScreensTest, MusicVolumeSteps) {
  Options();
  for (int i = 0; i < 2; ++i) {
    h.Pass({Key::Down});
    h.Pass();
  }
  // clang-format off
  const struct { int from; Key key; int to; } cases[] = {
    {80, Key::Right, 90}, {100, Key::Right, 100}, {0, Key::Left, 0}, {75, Key::Left, 70},
    {100, Key::Enter, 0}, {40, Key::Space, 50},
  };
  // clang-format on
  for (const auto& c : cases) {
    choices.choices.kit.music = c.from;
    choices.choices.kit.volume = 30;
    h.Pass();
    h.Pass({c.key});
    EXPECT_EQ(choices.choices.kit.music, c.to) << c.from;
    EXPECT_EQ(choices.choices.kit.volume, 30) << c.from;
  }
  EXPECT_TRUE(Drew(h.kit, "音楽"));
}

// The game speed steps through 100, 90 ... 50: Left slows, Right speeds up,
// each stopping at the end; choosing slows and goes round to full speed. Hold
// on loss switches. The game takes both at once.
TEST_F(HeldScreensTest, SpeedAndHoldOnLossEntries) {
  Options();
  for (int i = 0; i < 8; ++i) {  // down to the game speed
    h.Pass({Key::Down});
    h.Pass();
  }
  EXPECT_TRUE(Drew(h.kit, "< 100% >"));
  // clang-format off
  const struct { int from; Key key; int to; } cases[] = {
    {100, Key::Left, 90},  {50, Key::Left, 50},   {100, Key::Right, 100}, {70, Key::Right, 80},
    {70, Key::Enter, 60},  {50, Key::Enter, 100}, {60, Key::Space, 50},
  };
  // clang-format on
  for (const auto& c : cases) {
    choices.choices.game.speed = c.from;
    h.Pass();
    h.Pass({c.key});
    EXPECT_EQ(choices.choices.game.speed, c.to) << c.from;
    if (c.to != c.from) {
      EXPECT_EQ(h.game.extras.settings.speed, c.to) << c.from;
    }
  }
  EXPECT_TRUE(Drew(h.kit, "< 50% >"));
  h.Pass({Key::Down});
  h.Pass();
  EXPECT_FALSE(h.game.extras.settings.holdOnLoss);
  h.Pass({Key::Right});
  EXPECT_TRUE(choices.choices.game.holdOnLoss);
  EXPECT_TRUE(h.game.extras.settings.holdOnLoss);
  h.Pass();
  h.Pass({Key::Enter});
  EXPECT_FALSE(choices.choices.game.holdOnLoss);
  EXPECT_FALSE(h.game.extras.settings.holdOnLoss);
}

// Binding from the controls: the press the wait hands back is shown, a swap
// is named, Esc backs out to the options, and the options to the pause.
TEST_F(HeldScreensTest, ControlsBindAndBackOutToThePause) {
  h.StartRound();
  Pause();
  for (int i = 0; i < 2; ++i) {
    h.Pass({Key::Down});
    h.Pass();
  }
  h.Pass({Key::Enter});
  ASSERT_EQ(h.game.held.shown, HeldMenu::Options);
  h.Pass({Key::Up});  // round to "back", then up to "controls"
  h.Pass();
  h.Pass({Key::Up});
  h.Pass();
  h.Pass({Key::Enter});
  ASSERT_EQ(h.game.held.shown, HeldMenu::Controls);
  for (int i = 0; i < 4; ++i) {  // down to jump
    h.Pass({Key::Down});
    h.Pass();
  }
  h.Pass({Key::Enter});
  ASSERT_EQ(choices.waitingFor, Control::Jump);
  EXPECT_TRUE(Drew(h.kit, "キーを押してください（Escで中止）"));
  h.Pass();
  EXPECT_TRUE(Drew(h.kit, "キーを押してください（Escで中止）"));
  choices.press = Binding{false, "Return", Control::Confirm};
  h.Pass();
  EXPECT_EQ(choices.names.Keys(Control::Jump), "Return");
  EXPECT_EQ(choices.names.Keys(Control::Confirm), "Space");
  EXPECT_TRUE(Drew(h.kit, "Returnは決定から移しました。決定：Space"));
  h.kit.RequestPause();
  h.Pass();
  EXPECT_EQ(h.game.held.shown, HeldMenu::Options);
  h.kit.RequestPause();
  h.Pass();
  EXPECT_EQ(h.game.held.shown, HeldMenu::Pause);
  EXPECT_TRUE(Drew(h.kit, "ポーズ"));
  EXPECT_EQ(h.game.scene, Scene::Playing);
}

// The first start asks before the title; the answer is the player's choice.
TEST_F(HeldScreensTest, FirstStartAsksForTheLanguage) {
  GameHarness g;
  g.game.extras.choices = &choices;
  g.game.extras.chooseLanguage = true;
  g.Pass();
  ASSERT_EQ(g.game.held.shown, HeldMenu::Language);
  EXPECT_TRUE(Drew(g.kit, "English"));
  g.Pass({Key::Down});
  g.Pass({Key::Enter});
  EXPECT_FALSE(g.game.paused);
  EXPECT_EQ(choices.choices.game.language, Language::English);
  EXPECT_EQ(choices.answers, std::vector<Language>{Language::English});
  // The Enter that chose is still held: it starts no round.
  g.Pass({Key::Enter});
  EXPECT_TRUE(Drew(g.kit, "Quit"));
  EXPECT_EQ(g.game.scene, Scene::Menu);
  g.Pass();
  g.Pass({Key::Enter});
  EXPECT_EQ(g.game.scene, Scene::Playing);
}

// The language already in use is an answer too, given to the player's
// choices to keep, not a change that leaves nothing to save.
TEST_F(HeldScreensTest, FirstStartAnsweredWithTheLanguageInUse) {
  GameHarness g;
  g.game.extras.choices = &choices;
  g.game.extras.chooseLanguage = true;
  g.Pass({Key::Enter});
  EXPECT_FALSE(g.game.paused);
  EXPECT_EQ(choices.answers, std::vector<Language>{Language::Japanese});
  EXPECT_EQ(g.game.extras.settings.language, Language::Japanese);
}

}  // namespace
}  // namespace sr
