#include "main/pause.h"

#include "shared/colors.h"

namespace sr {
namespace {

// A black box with the word, centred at the top, clear of the player's usual
// height.
constexpr int kLabelLeft = 292, kLabelTop = 8, kLabelRight = 348, kLabelBottom = 32;
constexpr int kTextX = 300, kTextY = 12;

void DrawPauseLabel(kit::Kit& kit) {
  kit.DrawFilledBox(kLabelLeft, kLabelTop, kLabelRight, kLabelBottom, kit::MakeColor(0, 0, 0));
  kit.DrawTextAt(kTextX, kTextY, colorWhite, "PAUSE");
}

}  // namespace

void FreshStart(Game& game) {
  game.scene = Scene::Menu;
  game.menu = BuildTitleMenu();
  game.round = RoundState{};
  game.paused = false;
}

bool RunPause(kit::Kit& kit, Game& game) {
  const bool pauseKey = kit.TakePauseRequest();
  if (!game.paused && !(pauseKey && game.scene == Scene::Playing)) return false;
  // Keys are still read once per pass, so that a key held through the pause
  // does not read as a fresh press afterwards.
  UpdateKeyHold(kit, game.input);
  if (!game.paused) {
    game.paused = true;
    // Drawn once over the last picture, which is not cleared while paused.
    DrawPauseLabel(kit);
  } else if (pauseKey) {
    game.paused = false;  // the round goes on from the next pass
  } else if (Pressed(game.input, Key::Backspace)) {
    FreshStart(game);
  }
  return true;
}

}  // namespace sr
