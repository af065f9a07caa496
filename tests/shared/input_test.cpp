/*
 * Checks the per-key counters behind every fresh press: UpdateKeyHold adds one for each pass a key
 * is down and returns to 0 on release, and Pressed must not take a long hold for a new press.
 */
#include "shared/input.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/game_harness.h"

namespace sr {
namespace {

TEST(KeyHold, CountsConsecutivePassesAndResetsOnRelease) {
  kit::HeadlessKit kit;
  kit.InitKit();
  Input input;
  const int sequence[] = {1, 1, 1, 0, 1, 0, 0};
  const int expected[] = {1, 2, 3, 0, 1, 0, 0};
  for (int i = 0; i < 7; ++i) {
    kit.SetKey(Key::Space, sequence[i] == 1);
    UpdateKeyHold(kit, input);
    EXPECT_EQ(input.keyHold[kit::Index(Key::Space)], expected[i]) << "pass " << i + 1;
  }
  EXPECT_EQ(input.keyHold[kit::Index(Key::Enter)], 0);
}

TEST(KeyHold, SaturatesInsteadOfWrappingToPressed) {
  kit::HeadlessKit kit;
  kit.InitKit();
  Input input;
  // One below the limit: the first update reaches the maximum and the next two must leave it
  // there.
  input.keyHold[kit::Index(Key::Enter)] = std::numeric_limits<std::int32_t>::max() - 1;
  kit.SetKey(Key::Enter, true);
  for (int i = 0; i < 3; ++i) UpdateKeyHold(kit, input);
  EXPECT_EQ(input.keyHold[kit::Index(Key::Enter)], std::numeric_limits<std::int32_t>::max());
  EXPECT_FALSE(Pressed(input, Key::Enter));
}

TEST(KeyHold, EnterHeldAcrossGameOverDoesNotChooseInTheMenu) {
  testing::GameHarness h;
  h.game.scene = Scene::GameOver;
  h.Pass({Key::Enter});  // leaves game over
  EXPECT_EQ(h.game.scene, Scene::Menu);
  h.Pass({Key::Enter});  // still held: counter 2
  h.Pass({Key::Enter});
  EXPECT_EQ(h.game.scene, Scene::Menu);
  // Releasing Enter takes its counter from 3 back to 0, so the next press counts 1 and is
  // accepted.
  h.Pass();
  h.Pass({Key::Enter});  // a fresh press starts the round
  EXPECT_EQ(h.game.scene, Scene::Playing);
}

}  // namespace
}  // namespace sr
