// The three text screens: what each draws, and which key leaves it. Only a
// fresh press leaves; a key still held from the screen before does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/colors.h"
#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

// One expected text call. The kind is not stored, because the test requires Text for every line.
struct Text {
  int x;
  int y;
  kit::Color color;
  std::string text;
};

TEST(TextScreens, DrawEveryLineAtItsPlaceInWhite) {
  const struct {
    const char* name;
    Scene scene;
    std::vector<Text> lines;
  } screens[] = {
      {"game clear",
       Scene::Cleared,
       {{265, 200, colorWhite, "GAME CLEAR"},
        {195, 240, colorWhite, "エンターを押すと終了します"}}},
      {"game over",
       Scene::GameOver,
       {{270, 200, colorWhite, "GAME OVER"},
        {165, 240, colorWhite, "エンターを押すとメニュー画面に戻ります"}}},
      {"how to play",
       Scene::HowToPlay,
       {{0, 0, colorWhite, "・十字キーの左右で移動"},
        {0, 20, colorWhite, "・スペースキーでジャンプ"},
        {0, 40, colorWhite, "・穴に落ちたり、棘に当たったりしたらゲームオーバー"},
        {0, 60, colorWhite, "・スクロールが終わって、背景が白い地面に立てば、ゲームクリア"},
        {0, 100, colorWhite, "※台の上に乗ったとき、一度スペースキーを押しておかないと"},
        {0, 120, colorWhite, "\u3000ジャンプできない場合があります"},
        {0, 200, colorWhite, "戻るときはバックスペースキーを押してください"}}},
  };
  for (const auto& s : screens) {
    GameHarness h;
    h.game.scene = s.scene;
    // The second pass must record the same calls as the first: a screen draws itself in full each
    // time, and nothing is carried over from the pass before.
    for (int pass = 1; pass <= 2; ++pass) {
      h.Pass();
      const auto& calls = h.kit.Calls();
      // Has to stop the test when the counts differ, because the loop below uses the same index
      // for the calls and the expected lines and would read past the shorter list.
      ASSERT_EQ(calls.size(), s.lines.size()) << s.name;
      for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, kit::DrawCall::Kind::Text) << s.name << ", line " << i;
        EXPECT_EQ(calls[i].x, s.lines[i].x) << s.name << ", line " << i;
        EXPECT_EQ(calls[i].y, s.lines[i].y) << s.name << ", line " << i;
        EXPECT_EQ(calls[i].color, s.lines[i].color) << s.name << ", line " << i;
        EXPECT_EQ(calls[i].text, s.lines[i].text) << s.name << ", line " << i;
      }
    }
  }
}

TEST(TextScreens, OnlyAFreshPressOfTheirKeyLeaves) {
  constexpr int kFresh = 1;  // the key went down in this pass
  constexpr int kHeld = 2;   // and was down in the pass before
  // Each screen is tried with its own key fresh and held, and with two other keys fresh. Leaving
  // looks different by screen: GAME CLEAR returns Quit and keeps its scene, while the other two
  // return Continue and change the scene to Menu.
  const struct {
    const char* name;
    Scene scene;
    Key key;
    int hold;
    Scene after;
    PassResult result;
  } cases[] = {
      {"game clear, Enter ends the game", Scene::Cleared, Key::Enter, kFresh, Scene::Cleared,
       PassResult::Quit},
      {"game clear, Enter held on", Scene::Cleared, Key::Enter, kHeld, Scene::Cleared,
       PassResult::Continue},
      {"game clear, Backspace", Scene::Cleared, Key::Backspace, kFresh, Scene::Cleared,
       PassResult::Continue},
      {"game clear, Space", Scene::Cleared, Key::Space, kFresh, Scene::Cleared,
       PassResult::Continue},
      {"game over, Enter to the menu", Scene::GameOver, Key::Enter, kFresh, Scene::Menu,
       PassResult::Continue},
      {"game over, Enter held on", Scene::GameOver, Key::Enter, kHeld, Scene::GameOver,
       PassResult::Continue},
      {"game over, Backspace", Scene::GameOver, Key::Backspace, kFresh, Scene::GameOver,
       PassResult::Continue},
      {"game over, Space", Scene::GameOver, Key::Space, kFresh, Scene::GameOver,
       PassResult::Continue},
      {"how to play, Backspace to the menu", Scene::HowToPlay, Key::Backspace, kFresh, Scene::Menu,
       PassResult::Continue},
      {"how to play, Backspace held on", Scene::HowToPlay, Key::Backspace, kHeld, Scene::HowToPlay,
       PassResult::Continue},
      {"how to play, Enter", Scene::HowToPlay, Key::Enter, kFresh, Scene::HowToPlay,
       PassResult::Continue},
      {"how to play, Space", Scene::HowToPlay, Key::Space, kFresh, Scene::HowToPlay,
       PassResult::Continue},
  };
  for (const auto& c : cases) {
    // A new harness for each case, so no hold count or scene carries over from the case before.
    GameHarness h;
    h.game.scene = c.scene;
    // Set one below the wanted count, because the pass counts the key before the screen looks at
    // it. For kFresh the counter goes from 0 to 1; for kHeld it goes from 1 to 2, as if the key
    // had been down one pass earlier.
    h.game.input.keyHold[kit::Index(c.key)] = c.hold - 1;
    EXPECT_EQ(h.Pass({c.key}), c.result) << c.name;
    // Confirms that the screen really saw the intended count; otherwise a held case could pass for
    // the wrong reason.
    EXPECT_EQ(h.game.input.keyHold[kit::Index(c.key)], c.hold) << c.name;
    EXPECT_EQ(h.game.scene, c.after) << c.name;
  }
}

}  // namespace
}  // namespace sr
