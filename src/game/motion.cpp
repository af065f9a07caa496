#include "game/motion.h"

#include "game/loss_hold.h"
#include "stage/hero_draw.h"
#include "stage/scrolling.h"

namespace sr {
namespace {

constexpr int kPictureWidth = 640, kPictureHeight = 480;

// The held menus are screens of their own, numbered after the scenes.
constexpr int kHeldScreens = 100;

// Which screen the pass showed: a loss's hold belongs to the round it ends,
// and the pause menu sits over the round.
int ScreenShown(const Game& game) {
  if (game.lossHold.due || game.lossHold.framesLeft > 0) return static_cast<int>(Scene::Playing);
  const HeldMenu shown = game.held.shown;
  if (game.paused && shown != HeldMenu::None && shown != HeldMenu::Pause) {
    return kHeldScreens + static_cast<int>(shown);
  }
  return static_cast<int>(game.scene);
}

// The pass drew its picture afresh: a screen's pass, or a held menu that
// clears before it draws (all but the pause menu, drawn over the kept
// picture, and the loss's hold).
bool DrewAfresh(const Game& game, bool held) {
  if (!held) return true;
  if (game.lossHold.framesLeft > 0 || !game.paused) return false;
  return game.held.shown != HeldMenu::None && game.held.shown != HeldMenu::Pause;
}

void DrawFade(kit::Kit& kit, int left) {
  const int alpha = 255 * left / (kFadeFrames + 1);
  const kit::Color black = static_cast<kit::Color>(alpha) << 24;
  kit.DrawFilledBox(0, 0, kPictureWidth, kPictureHeight, black);
}

}  // namespace

void DrawMovingHero(kit::Kit& kit, Game& game, const RoundState& start, const RoundState& moved) {
  game.motion.hero = NextHeroLook(game.motion.hero, start, moved, game.input);
  DrawHeroAsShown(kit, game, moved);
}

void DrawHeroAsShown(kit::Kit& kit, const Game& game, const RoundState& round) {
  if (!game.extras.settings.motion) {
    DrawPlayer(kit, round, game.images.imgPlayer);
    return;
  }
  DrawHero(kit, static_cast<int>(round.screenX), static_cast<int>(round.playerY),
           game.images.imgPlayer, game.motion.hero);
}

void FinishMotionPass(kit::Kit& kit, Game& game, bool held) {
  MotionState& motion = game.motion;
  ++motion.frames;
  const int screen = ScreenShown(game);
  const bool changed = motion.screen != -1 && screen != motion.screen;
  motion.screen = screen;
  if (!game.extras.settings.motion) {
    motion.fadeLeft = 0;
    return;
  }
  if (game.lossHold.due && game.lossHold.beat) DrawLossBeat(kit, game, 0);
  if (changed) motion.fadeLeft = kFadeFrames;
  if (motion.fadeLeft == 0) return;
  if (DrewAfresh(game, held)) {
    DrawFade(kit, motion.fadeLeft--);
  } else if (game.paused && game.held.shown == HeldMenu::Pause) {
    motion.fadeLeft = 0;  // over a kept picture a fade would pile up
  }
}

}  // namespace sr
