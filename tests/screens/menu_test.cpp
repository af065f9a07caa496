/*
 * Runs the game a pass at a time on a headless kit and checks the title, the instructions, GAME
 * OVER and the practice menu by the state and the draw calls each pass leaves. Most tests go
 * through a GameHarness: keys are held for a pass, the pass runs, and the kit's list then holds
 * that pass's drawing alone, in drawing order, so entries are found by index. The practice menu is
 * called directly, with its key flags set by hand and its cursor and scroll carried from call to
 * call in one PracticeMenu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/practice_menu.h"
#include "shared/colors.h"
#include "stage/shipped_stage.h"
#include "stage/stage_draw.h"
#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

// One pass of the title: the cursor is put at start, the keys go down together, and expected is
// the entry lit afterwards.
struct CursorCase {
  const char* name;
  int start;
  std::vector<Key> keys;
  int expected;
};

// The title has three entries, so Down from 2 gives 0 and Up from 0 gives 2. The cancelling case
// starts at 1 because there Down alone would give 2 and Up alone 0, so a lost key shows.
TEST(TitleMenu, CursorMovesWrapsAndRecolours) {
  const CursorCase cases[] = {
      {"down", 0, {Key::Down}, 1},
      {"up", 1, {Key::Up}, 0},
      {"down wraps to the top", 2, {Key::Down}, 0},
      {"up wraps to the bottom", 0, {Key::Up}, 2},
      {"both in one pass cancel", 1, {Key::Down, Key::Up}, 1},
  };
  for (const CursorCase& c : cases) {
    GameHarness h;
    h.game.menu.menuCursor = c.start;
    // Each key is down before the single pass runs, so two keys count as pressed at once and not
    // one after the other.
    for (Key key : c.keys) h.kit.SetKey(key, true);
    RunPass(h.kit, h.game);
    EXPECT_EQ(h.game.menu.menuCursor, c.expected) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(h.game.menu.menuEntries[static_cast<std::size_t>(i)].color,
                i == c.expected ? colorYellow : colorWhite)
          << c.name << ", entry " << i;
    }
  }
}

// Five passes tell one step from many: a step in each would go 1, 2, 0, 1, 2 and end on 2. Four
// passes would end on 1 either way and prove nothing.
TEST(TitleMenu, HoldingDownMovesOnce) {
  GameHarness h;
  for (int i = 0; i < 5; ++i) h.Pass({Key::Down});
  EXPECT_EQ(h.game.menu.menuCursor, 1);
}

TEST(TitleMenu, DrawsLogoThenLabelsInTheirColours) {
  GameHarness h;
  h.Pass();
  const auto& calls = h.kit.Calls();
  // Stops the test on a wrong count, since the indexes below reach calls[3].
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, kit::DrawCall::Kind::Image);
  EXPECT_EQ(h.kit.ImageName(calls[0].handle), "もじすくろーる.png");
  EXPECT_EQ(calls[0].x, 190);
  EXPECT_EQ(calls[0].y, 80);
  const struct {
    int x, y;
    const char* text;
    kit::Color color;
  } labels[] = {{250, 200, "ゲームスタート", colorYellow},
                {270, 250, "操作方法", colorWhite},
                {265, 300, "ゲーム終了", colorWhite}};
  for (int i = 0; i < 3; ++i) {
    const kit::DrawCall& call = calls[static_cast<std::size_t>(i + 1)];
    EXPECT_EQ(call.kind, kit::DrawCall::Kind::Text);
    EXPECT_EQ(call.x, labels[i].x);
    EXPECT_EQ(call.y, labels[i].y);
    EXPECT_EQ(call.text, labels[i].text);
    EXPECT_EQ(call.color, labels[i].color);
  }
}

TEST(TitleMenu, EnterOnEachEntry) {
  // Up in the quit case wraps from entry 0 to entry 2. Quitting leaves the scene on the menu, so
  // only the pass result tells it from nothing happening.
  const struct {
    const char* name;
    std::vector<Key> move;  // held in the pass before Enter
    Scene scene;
    PassResult result;
  } cases[] = {
      {"start", {}, Scene::Playing, PassResult::Continue},
      {"instructions", {Key::Down}, Scene::HowToPlay, PassResult::Continue},
      {"quit", {Key::Up}, Scene::Menu, PassResult::Quit},
  };
  for (const auto& c : cases) {
    GameHarness h;
    for (Key key : c.move) h.kit.SetKey(key, true);
    RunPass(h.kit, h.game);
    EXPECT_EQ(h.Pass({Key::Enter}), c.result) << c.name;
    EXPECT_EQ(h.game.scene, c.scene) << c.name;
  }
}

// The stage is drawn with the scroll of the pass before (0), the player after
// this pass's step (screen x 39).
TEST(TitleMenu, ChoosingStartDrawsMenuThenFirstPlayFrameInOnePass) {
  GameHarness h;
  h.Pass();
  h.Pass({Key::Enter});
  const auto& calls = h.kit.Calls();
  // Logo and three labels, then 481 stage cells, then the player.
  ASSERT_EQ(calls.size(), 4u + 481u + 1u);
  EXPECT_EQ(h.kit.ImageName(calls[0].handle), "もじすくろーる.png");
  EXPECT_EQ(calls[3].text, "ゲーム終了");
  // A second kit draws the stage alone at scroll 0 and serves as the expected list. It is given
  // the game's own image handles, so handles can be compared directly.
  kit::HeadlessKit stageAtZero;
  stageAtZero.InitKit();
  DrawStage(stageAtZero, ShippedStage(), 0.0f, h.game.images);
  ASSERT_EQ(stageAtZero.Calls().size(), 481u);
  for (std::size_t i = 0; i < 481; ++i) {
    const kit::DrawCall& drawn = calls[4 + i];
    const kit::DrawCall& expected = stageAtZero.Calls()[i];
    EXPECT_EQ(drawn.kind, expected.kind) << "cell " << i;
    EXPECT_EQ(drawn.x, expected.x) << "cell " << i;
    EXPECT_EQ(drawn.y, expected.y) << "cell " << i;
    EXPECT_EQ(drawn.handle, expected.handle) << "cell " << i;
  }
  EXPECT_EQ(calls[4].x, 608);  // the top spike of column 19
  EXPECT_EQ(calls[4].y, 0);
  EXPECT_EQ(h.kit.ImageName(calls.back().handle), "hito.png");
  EXPECT_EQ(calls.back().x, 39);
  EXPECT_EQ(calls.back().y, 352);
  // The step has already moved the scroll, though the cells compared above were drawn at 0.
  EXPECT_EQ(h.round().scrollX, -1.0f);
  h.Pass();
  EXPECT_EQ(h.kit.Calls().size(), 482u);  // from now on the play screen alone
}

TEST(HowToPlay, ShowsSevenLinesAndBackspaceReturnsWithEntryLit) {
  GameHarness h;
  h.Pass({Key::Down});
  h.Pass({Key::Enter});  // menu and instructions drawn in the same pass
  h.Pass({Key::Enter});
  EXPECT_EQ(h.game.scene, Scene::HowToPlay);  // Enter does nothing here
  const auto& calls = h.kit.Calls();
  // Seven lines and nothing else: the title's logo and labels would make it eleven.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].text, "・十字キーの左右で移動");
  EXPECT_EQ(calls[5].y, 120);
  EXPECT_EQ(calls[5].text, "\u3000ジャンプできない場合があります");
  EXPECT_EQ(calls[6].y, 200);
  EXPECT_EQ(calls[6].x, 0);
  h.Pass({Key::Backspace});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  h.Pass();
  EXPECT_EQ(h.game.menu.menuCursor, 1);
  // Index 0 is the logo, so 2 is the second label, the entry the instructions were opened from.
  EXPECT_EQ(h.kit.Calls()[2].color, colorYellow);
}

TEST(GameOver, EnterReturnsToTheMenuWithStartLit) {
  GameHarness h;
  h.StartRound();
  // Sets the scene by hand, so no round has to be lost first.
  h.game.scene = Scene::GameOver;
  h.Pass({Key::Backspace});
  EXPECT_EQ(h.game.scene, Scene::GameOver);
  ASSERT_EQ(h.kit.Calls().size(), 2u);
  EXPECT_EQ(h.kit.Calls()[0].text, "GAME OVER");
  EXPECT_EQ(h.kit.Calls()[1].x, 165);
  h.Pass({Key::Enter});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  EXPECT_EQ(h.kit.Calls().size(), 2u);  // the menu is drawn from the next pass on
  h.Pass();
  EXPECT_EQ(h.game.menu.menuCursor, 0);
  EXPECT_EQ(h.kit.Calls()[1].color, colorYellow);
}

// "Practice from" scrolls to keep the lit entry shown, ends with Back, and
// names the entry chosen.
TEST(PracticeMenu, ScrollsToTheLitEntryAndEndsWithBack) {
  // Two fixed spots and twelve of the best run, 5 to 60 s, make fourteen. Back is no spot but the
  // row after the last, so its cursor value is spots.size(), 14.
  std::vector<PracticeSpot> spots = {{PracticePlace::Start, 0}, {PracticePlace::FinalStretch, 0}};
  for (std::uint64_t s = 5; s <= 60; s += 5) spots.push_back({PracticePlace::BestRun, s});
  const int back = static_cast<int>(spots.size());
  const auto texts = [](const kit::HeadlessKit& kit) {
    std::vector<std::string> shown;
    for (const kit::DrawCall& call : kit.Calls()) shown.push_back(call.text);
    return shown;
  };
  const auto has = [](const std::vector<std::string>& shown, const std::string& text) {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  };
  const Wording english{Language::English};
  PracticeMenu menu;
  MenuKeys up;
  up.up = true;
  kit::HeadlessKit kit;
  // Up from the first row wraps to Back, which scrolls the top rows out of view; "^" is then
  // drawn, as "v" is when rows are hidden below.
  PracticeMenuOutcome outcome = RunPracticeMenu(kit, up, false, menu, spots, english);
  EXPECT_EQ(menu.cursor, back);
  EXPECT_FALSE(outcome.back || outcome.chosen);
  std::vector<std::string> shown = texts(kit);
  EXPECT_TRUE(has(shown, "Back"));
  EXPECT_TRUE(has(shown, "Best run 60 s"));
  EXPECT_FALSE(has(shown, "The start"));
  EXPECT_TRUE(has(shown, "^"));

  MenuKeys down;
  down.down = true;
  // A fresh kit, so that the texts found are from this call only, while menu keeps the cursor left
  // on Back.
  kit::HeadlessKit wrapped;
  RunPracticeMenu(wrapped, down, false, menu, spots, english);
  EXPECT_EQ(menu.cursor, 0);
  EXPECT_EQ(menu.top, 0);
  shown = texts(wrapped);
  EXPECT_TRUE(has(shown, "The start"));
  EXPECT_TRUE(has(shown, "The final stretch"));
  EXPECT_FALSE(has(shown, "Back"));
  EXPECT_TRUE(has(shown, "v"));

  MenuKeys choose;
  choose.choose = true;
  menu.cursor = 2;
  kit::HeadlessKit chosen;
  outcome = RunPracticeMenu(chosen, choose, false, menu, spots, english);
  ASSERT_TRUE(outcome.chosen);
  // The choice is an index into spots: 2 is the best run's 5 s.
  EXPECT_EQ(*outcome.chosen, 2u);
  menu.cursor = back;
  EXPECT_TRUE(RunPracticeMenu(chosen, choose, false, menu, spots, english).back);
  // With no key flag set, the third argument alone leaves the menu.
  EXPECT_TRUE(RunPracticeMenu(chosen, {}, true, menu, spots, english).back);
}

}  // namespace
}  // namespace sr
