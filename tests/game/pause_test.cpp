#include <gtest/gtest.h>

#include <cstring>

#include "game/held_screens.h"
#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

bool SameRound(const RoundState& a, const RoundState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A run that pauses for a while must go on exactly as one that never did.
TEST(Pause, HoldsTheRoundStillAndResumesWhereItStopped) {
  GameHarness plain, paused;
  for (GameHarness* h : {&plain, &paused}) {
    h->StartRound();
    for (int i = 0; i < 50; ++i) h->Pass({Key::Right});
  }
  paused.kit.RequestPause();
  paused.Pass({Key::Right});
  ASSERT_TRUE(paused.game.paused);
  const RoundState frozen = paused.round();
  const std::size_t picture = paused.kit.Calls().size();
  const kit::DrawCall firstOfPicture = paused.kit.Calls().front();
  for (int i = 0; i < 100; ++i) paused.Pass({Key::Right, Key::Left});
  EXPECT_TRUE(SameRound(paused.round(), frozen));
  EXPECT_EQ(paused.game.scene, Scene::Playing);
  // The picture stays uncleared, with the pause menu drawn over it in each
  // pass; walking keys do nothing in it.
  EXPECT_GT(paused.kit.Calls().size(), picture);
  EXPECT_EQ(paused.kit.Calls().front().handle, firstOfPicture.handle);
  EXPECT_EQ(paused.kit.Calls().front().x, firstOfPicture.x);
  EXPECT_TRUE(paused.game.paused);

  paused.kit.RequestPause();
  paused.Pass({Key::Right});
  EXPECT_FALSE(paused.game.paused);
  EXPECT_TRUE(SameRound(paused.round(), frozen));  // the resuming pass runs no rules
  for (int i = 0; i < 200; ++i) {
    plain.Pass({Key::Right});
    paused.Pass({Key::Right});
    ASSERT_TRUE(SameRound(plain.round(), paused.round())) << "pass " << i;
  }
}

TEST(Pause, OnlyInPlay) {
  for (Scene scene : {Scene::Menu, Scene::HowToPlay, Scene::GameOver, Scene::Cleared}) {
    GameHarness h;
    h.game.scene = scene;
    h.kit.RequestPause();
    h.Pass();
    EXPECT_FALSE(h.game.paused) << static_cast<int>(scene);
    // The request is used up, not kept for the next round.
    h.game.scene = Scene::Playing;
    h.Pass();
    EXPECT_FALSE(h.game.paused) << static_cast<int>(scene);
  }
}

TEST(Pause, BackspaceLeavesForAFreshTitleMenu) {
  GameHarness h;
  h.Pass({Key::Down});
  h.Pass({Key::Up});  // the menu's cursor moved and came back: entries recoloured
  h.Pass({Key::Enter});
  for (int i = 0; i < 30; ++i) h.Pass({Key::Right, Key::Space});
  h.kit.RequestPause();
  h.Pass();
  h.Pass({Key::Backspace, Key::Enter});
  EXPECT_FALSE(h.game.paused);
  EXPECT_EQ(h.game.scene, Scene::Menu);
  Game start;
  StartUp(h.kit, start);
  EXPECT_TRUE(SameRound(h.round(), start.round));
  EXPECT_EQ(h.game.menu.menuCursor, 0);
  // The Enter held from the pause menu chooses nothing on the title until
  // it is let go; then a fresh press starts a round.
  for (int i = 0; i < 10; ++i) h.Pass({Key::Enter});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  h.Pass();
  h.Pass({Key::Enter});
  EXPECT_EQ(h.game.scene, Scene::Playing);
}

// Choosing "Title" with Enter leaves the Enter held: the title must not take
// it as a fresh press and start a round at once, nor the record begin with it.
TEST(Pause, TitleChosenWithEnterStartsNoRound) {
  GameHarness h;
  h.StartRound();
  for (int i = 0; i < 30; ++i) h.Pass({Key::Right});
  h.kit.RequestPause();
  h.Pass();
  for (int i = 0; i < 3; ++i) {  // resume, restart, options, title
    h.Pass({Key::Down});
    h.Pass();
  }
  ASSERT_EQ(h.game.held.pause.cursor, 3);
  h.Pass({Key::Enter});
  ASSERT_FALSE(h.game.paused);
  for (int i = 0; i < 12; ++i) {
    h.Pass({Key::Enter});
    EXPECT_EQ(h.game.scene, Scene::Menu) << "pass " << i;
    EXPECT_FALSE(h.game.input.keyState[kit::Index(Key::Enter)]) << "pass " << i;
  }
}

TEST(Pause, KeysHeldThroughThePauseAreNoFreshPress) {
  GameHarness h;
  h.StartRound();
  h.kit.RequestPause();
  h.Pass({Key::Backspace});  // pauses; Backspace already down
  h.Pass({Key::Backspace});  // still held: not a fresh press
  EXPECT_TRUE(h.game.paused);
  EXPECT_EQ(h.game.scene, Scene::Playing);
}

// The game's input record stands still while paused, so a pause changes
// nothing a replay of the same keys without it would see. Space pressed
// during the pause and still held when it ends reads as up until let go:
// the pass's keys say so, and a replay of them agrees.
TEST(Pause, TheGamesKeysStandStillWhilePaused) {
  GameHarness h;
  h.StartRound();
  h.Pass({Key::Right});
  const Input before = h.game.input;
  h.kit.RequestPause();
  h.Pass({Key::Right, Key::Space});
  h.Pass({Key::Space});
  EXPECT_EQ(h.game.input.keyHold, before.keyHold);
  h.kit.RequestPause();
  h.Pass({Key::Space});  // resumes
  h.Pass({Key::Space});
  EXPECT_FALSE(Held(h.game.input, Key::Space));
  h.Pass();
  h.Pass({Key::Space});
  EXPECT_TRUE(Pressed(h.game.input, Key::Space));
}

// The pause key acts before the menu's keys: jump pressed in the very pass
// that the pause key resumes chose nothing in the menu, and jumps in the
// round from the next pass. Enter that chose "resume" in the menu reads as
// up in the round until let go.
TEST(Pause, AKeyPressedAsThePauseKeyResumesCountsInTheRound) {
  const struct {
    const char* name;
    bool pauseKey;  // resumed by the pause key, else by Enter on "resume"
    Key pressed;
    bool heldAfter;
  } cases[] = {
      {"jump with the pause key", true, Key::Space, true},
      {"confirm with the pause key", true, Key::Enter, true},
      {"Enter choosing resume", false, Key::Enter, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    h.StartRound();
    h.Pass({Key::Right});
    h.kit.RequestPause();
    h.Pass();
    ASSERT_TRUE(h.game.paused);
    if (c.pauseKey) h.kit.RequestPause();
    h.Pass({c.pressed});  // resumes
    ASSERT_FALSE(h.game.paused);
    h.Pass({c.pressed});
    EXPECT_EQ(Held(h.game.input, c.pressed), c.heldAfter);
  }
}

}  // namespace
}  // namespace sr
