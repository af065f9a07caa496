// Every pass shows the frame drawn in the pass before, handles the window's
// messages, clears, reads the keys once, and only then lets the screens draw:
// a clear before the flip would show an empty window.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_harness.h"

namespace sr {
namespace {

using kit::FrameOp;
using testing::GameHarness;

// One letter per operation, in FrameOp's order: P present, M messages,
// C clear, K keys, D draw.
std::string Letters(const std::vector<FrameOp>& log) {
  constexpr char kLetters[] = "PMCKD";
  std::string letters;
  for (FrameOp op : log) letters += kLetters[static_cast<std::size_t>(op)];
  return letters;
}

TEST(FrameOrder, EveryPassPresentsPumpsClearsReadsKeysThenDraws) {
  const struct {
    const char* name;
    Scene scene;
    Key key;  // held in the second of three passes
  } screens[] = {
      {"menu, moving the highlight", Scene::Menu, Key::Down},
      {"menu, starting a round", Scene::Menu, Key::Enter},
      {"play", Scene::Playing, Key::Space},
      {"game clear", Scene::Cleared, Key::Space},
      {"game over, back to the menu", Scene::GameOver, Key::Enter},
      {"how to play, back to the menu", Scene::HowToPlay, Key::Backspace},
  };
  for (const auto& s : screens) {
    GameHarness h;
    h.game.scene = s.scene;
    h.kit.SetFrameLog(true);
    for (int pass = 1; pass <= 3; ++pass) {
      h.kit.ClearFrameLog();
      const PassResult result = pass == 2 ? h.Pass({s.key}) : h.Pass();
      ASSERT_EQ(result, PassResult::Continue) << s.name << ", pass " << pass;
      ASSERT_FALSE(h.kit.Calls().empty()) << s.name << ", pass " << pass;
      EXPECT_EQ(Letters(h.kit.FrameLog()), "PMCK" + std::string(h.kit.Calls().size(), 'D'))
          << s.name << ", pass " << pass;
    }
  }
}

}  // namespace
}  // namespace sr
