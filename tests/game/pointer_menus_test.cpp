// Clicks and taps on the menus press the game's own keys: the highlight is
// walked to the entry and Enter chooses it, a key a pass, so that the keys
// a pass reads (and a record holds) are a player's.
#include "game/pointer_menus.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_harness.h"

namespace sr {
namespace {

using kit::Key;
using testing::GameHarness;

// The title's three entries, as the title tells them, the first lit.
std::vector<EntrySpot> Title(int lit) {
  std::vector<EntrySpot> entries = {
      {250, 200, 112, 16, false}, {270, 250, 64, 16, false}, {265, 300, 80, 16, false}};
  entries[static_cast<std::size_t>(lit)].lit = true;
  return entries;
}

TEST(PointerMenus, AClickFindsTheRowAndWalksTheHighlightToIt) {
  const struct {
    const char* what;
    int lit, x, y;
    std::vector<Key> expected;
  } cases[] = {
      {"the lit entry", 0, 300, 208, {Key::Enter}},
      {"one below", 0, 300, 258, {Key::Down, Key::Enter}},
      {"two above", 2, 260, 200, {Key::Up, Key::Up, Key::Enter}},
      {"the marker's place left of the label", 1, 240, 208, {Key::Up, Key::Enter}},
      {"a value's place right of it", 0, 590, 300, {Key::Down, Key::Down, Key::Enter}},
      {"the edge of a row", 0, 300, 258 + 18, {Key::Down, Key::Enter}},
      {"between two rows", 0, 300, 233, {}},
      {"far left of the labels", 0, 200, 258, {}},
      {"far right of them", 0, 640, 258, {}},
      {"below the list", 0, 300, 400, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeysToChoose(Title(c.lit), c.x, c.y), c.expected) << c.what;
  }
  EXPECT_TRUE(KeysToChoose({}, 300, 208).empty());
}

kit::Pointer LeftClick(int x, int y) {
  kit::Pointer pointer;
  pointer.inside = true;
  pointer.x = x;
  pointer.y = y;
  pointer.pressed[kit::Index(kit::PointerButton::Left)] = true;
  pointer.released[kit::Index(kit::PointerButton::Left)] = true;
  pointer.pressX[kit::Index(kit::PointerButton::Left)] = x;
  pointer.pressY[kit::Index(kit::PointerButton::Left)] = y;
  return pointer;
}

class PointerGame : public ::testing::Test {
 protected:
  PointerGame() { WatchEntriesForPointer(); }
  ~PointerGame() override { ListenToEntries(nullptr); }

  void Click(int x, int y) { h.kit.SetPointer(LeftClick(x, y)); }
  // Passes until the scene is `scene`, at most `passes`; the keys each
  // pass read are kept, as a record keeps them.
  bool PassUntil(Scene scene, int passes = 12) {
    for (int i = 0; i < passes; ++i) {
      h.Pass();
      read.push_back(h.game.input.keyState);
      if (h.game.scene == scene) return true;
    }
    return false;
  }
  int PassesWith(Key key) const {
    int count = 0;
    for (const kit::KeySet& keys : read) count += keys[kit::Index(key)] ? 1 : 0;
    return count;
  }

  GameHarness h;
  std::vector<kit::KeySet> read;
};

TEST_F(PointerGame, TitleInstructionsAndBackByClicksAsKeys) {
  h.Pass();         // the title drawn once
  Click(300, 258);  // "操作方法", one below the lit "ゲームスタート"
  ASSERT_TRUE(PassUntil(Scene::HowToPlay));
  // Down for one pass, up, then Enter for one: each a press of its own.
  EXPECT_EQ(PassesWith(Key::Down), 1);
  EXPECT_EQ(PassesWith(Key::Enter), 1);
  Click(100, 100);  // anywhere: back, as Backspace
  ASSERT_TRUE(PassUntil(Scene::Menu));
  EXPECT_EQ(PassesWith(Key::Backspace), 1);
  h.Pass();
  Click(300, 208);  // "ゲームスタート", one above the lit entry now
  ASSERT_TRUE(PassUntil(Scene::Playing));
  EXPECT_EQ(PassesWith(Key::Up), 1);
  // In play a click presses nothing.
  read.clear();
  Click(300, 208);
  PassUntil(Scene::Menu, 6);
  EXPECT_EQ(PassesWith(Key::Enter) + PassesWith(Key::Up) + PassesWith(Key::Down), 0);
}

TEST_F(PointerGame, TheRightButtonGoesBackFromAMenuOverTheGame) {
  h.StartRound();
  h.kit.RequestPause();
  h.Pass();
  h.Pass();
  ASSERT_EQ(h.game.held.shown, HeldMenu::Pause);
  kit::Pointer right;
  right.pressed[kit::Index(kit::PointerButton::Right)] = true;
  h.kit.SetPointer(right);
  for (int i = 0; i < 4 && h.game.paused; ++i) h.Pass();
  EXPECT_FALSE(h.game.paused);
}

TEST_F(PointerGame, AClickGoesOnFromGameOver) {
  h.StartRound();
  for (int i = 0; i < 2000 && h.game.scene == Scene::Playing; ++i) h.Pass();
  ASSERT_EQ(h.game.scene, Scene::GameOver);
  Click(320, 240);
  EXPECT_TRUE(PassUntil(Scene::Menu));
}

TEST(KeyTaps, EachKeyIsDownOnePassThenUpOne) {
  kit::KeyTaps taps;
  taps.Push(Key::Down);
  taps.Push(Key::Enter);
  std::vector<std::vector<Key>> passes;
  for (int i = 0; i < 5; ++i) {
    taps.NextPass();
    kit::KeySet keys{};
    taps.AddTo(keys);
    std::vector<Key> down;
    for (int k = 0; k < kit::kKeyCount; ++k) {
      if (keys[static_cast<std::size_t>(k)]) down.push_back(static_cast<Key>(k));
    }
    passes.push_back(down);
  }
  const std::vector<std::vector<Key>> expected = {{Key::Down}, {}, {Key::Enter}, {}, {}};
  EXPECT_EQ(passes, expected);
  EXPECT_TRUE(taps.Idle());
}

}  // namespace
}  // namespace sr
