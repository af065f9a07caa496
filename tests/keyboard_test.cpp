/*
 * Drives a headless keyboard pass by pass and checks the per-key hold counters that tell a fresh
 * press from a key kept down, first directly through UpdateKeyHold, then through the frame loop.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game_harness.h"
#include "main/keyboard.h"

namespace sr {
namespace {

TEST(KeyHold, CountsConsecutivePassesAndResetsOnRelease) {
  kit::HeadlessKit kit;
  kit.InitKit();
  Keyboard keyboard;
  const int sequence[] = {1, 1, 1, 0, 1, 0, 0};
  const int expected[] = {1, 2, 3, 0, 1, 0, 0};
  for (int i = 0; i < 7; ++i) {
    kit.SetKey(kKeySpace, sequence[i] == 1);
    UpdateKeyHold(kit, keyboard);
    EXPECT_EQ(keyboard.keyHold[kKeySpace], expected[i]) << "pass " << i + 1;
  }
  EXPECT_EQ(keyboard.keyHold[kKeyEnter], 0);
}

TEST(KeyHold, SaturatesInsteadOfWrappingToPressed) {
  kit::HeadlessKit kit;
  kit.InitKit();
  Keyboard keyboard;
  // The first update reaches the maximum and the next two must leave it there; one more increment
  // would overflow a signed integer.
  keyboard.keyHold[kKeyEnter] = std::numeric_limits<std::int32_t>::max() - 1;
  kit.SetKey(kKeyEnter, true);
  for (int i = 0; i < 3; ++i) UpdateKeyHold(kit, keyboard);
  EXPECT_EQ(keyboard.keyHold[kKeyEnter], std::numeric_limits<std::int32_t>::max());
  EXPECT_FALSE(Pressed(keyboard, kKeyEnter));
}

TEST(KeyHold, EnterHeldAcrossGameOverDoesNotChooseInTheMenu) {
  testing::GameHarness h;
  h.game.scene = Scene::GameOver;
  h.Pass({kKeyEnter});  // leaves game over
  EXPECT_EQ(h.game.scene, Scene::Menu);
  // Pass releases and sets Enter again before the loop runs, so back-to-back passes count as one
  // hold; the empty Pass below resets it.
  h.Pass({kKeyEnter});  // still held: counter 2
  h.Pass({kKeyEnter});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  h.Pass();
  h.Pass({kKeyEnter});  // a fresh press starts the round
  EXPECT_EQ(h.game.scene, Scene::Playing);
}

}  // namespace
}  // namespace sr
