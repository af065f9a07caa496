#include "game/input_display.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/colors.h"
#include "tests/support/game_harness.h"

namespace sr {
namespace {

using testing::GameHarness;

// The labels drawn in a pass, white ones upper-case in the result: "<" held
// shows as "<*".
std::string Shown(const kit::HeadlessKit& kit) {
  std::string shown;
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind != kit::DrawCall::Kind::Text || call.y != 12 || call.x >= 108) continue;
    shown += call.text + (call.color == colorWhite ? "*" : "") + " ";
  }
  return shown;
}

TEST(InputDisplay, ShowsTheKeysOfThePassInPlayOnly) {
  GameHarness h;
  h.game.extras.settings.input = true;
  h.Pass();
  EXPECT_EQ(Shown(h.kit), "");  // the title menu
  h.Pass({Key::Enter});
  EXPECT_EQ(Shown(h.kit), "< > ^ v J E* B R ");
  h.Pass({Key::Right, Key::Space});
  EXPECT_EQ(Shown(h.kit), "< >* ^ v J* E B R ");
  // Drawn last, over the stage and the player.
  EXPECT_EQ(h.kit.Calls().back().text, "R");
}

TEST(InputDisplay, OffDrawsNothingAndChangesNoPass) {
  GameHarness on, off;
  on.game.extras.settings.input = true;
  for (GameHarness* h : {&on, &off}) h->StartRound();
  for (int i = 0; i < 100; ++i) {  // short of the first spikes
    on.Pass({Key::Right, Key::Space});
    off.Pass({Key::Right, Key::Space});
  }
  ASSERT_EQ(on.game.scene, Scene::Playing);
  EXPECT_EQ(Shown(off.kit), "");
  EXPECT_EQ(on.kit.Calls().size(), off.kit.Calls().size() + 1 + kit::kKeyCount);
  EXPECT_EQ(on.game.round.worldX, off.game.round.worldX);
  EXPECT_EQ(on.game.round.playerY, off.game.round.playerY);
}

}  // namespace
}  // namespace sr
