#include "game/pause.h"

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
  // As at start-up, so that the new session's record replays exactly: a key
  // still held reads as pressed in the first pass of the menu.
  game.input = Input{};
  game.paused = false;
}

bool RunPause(kit::Kit& kit, Game& game) {
  const bool pauseKey = kit.TakePauseRequest();
  if (!game.paused && !(pauseKey && game.scene == Scene::Playing)) return false;
  // Paused passes are no passes of the game: its input record stands still,
  // and the pause reads the keys into its own, which starts from the game's
  // so that a key already held is no fresh press.
  if (!game.paused) game.pauseInput = game.input;
  UpdateKeyHold(kit, game.pauseInput);
  if (!game.paused) {
    game.paused = true;
    // Drawn once over the last picture, which is not cleared while paused.
    DrawPauseLabel(kit);
  } else if (pauseKey) {
    game.paused = false;  // the round goes on from the next pass
  } else if (Pressed(game.pauseInput, Key::Backspace)) {
    FreshStart(game);
  }
  return true;
}

}  // namespace sr
