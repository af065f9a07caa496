#include "game/loss_hold.h"

#include <algorithm>
#include <optional>

#include "game/input_display.h"
#include "game/loss_beat.h"
#include "game/run_time.h"
#include "shared/colors.h"
#include "stage/hero_draw.h"
#include "stage/round_end.h"
#include "stage/scrolling.h"
#include "stage/stage_draw.h"

namespace sr {
namespace {

constexpr int kRedWidth = 3;
constexpr int kWhiteWidth = 1;
constexpr int kPictureBottom = 480;  // a hole's mark ends at the picture's edge
constexpr int kPictureWidth = 640;

// A frame `width` wide just inside [left, right) x [top, bottom).
void DrawFrame(kit::Kit& kit, int left, int top, int right, int bottom, int width,
               kit::Color color) {
  kit.DrawFilledBox(left, top, right, top + width, color);
  kit.DrawFilledBox(left, bottom - width, right, bottom, color);
  kit.DrawFilledBox(left, top + width, left + width, bottom - width, color);
  kit.DrawFilledBox(right - width, top + width, right, bottom - width, color);
}

// The losing pass's play picture as it drew it, without the GAME OVER that
// the same pass drew over it, and the mark when the player asked for it.
// In the beat's frame `beatFrame` the hero hops and falls out of the picture
// under the flash; without a beat he stands where he lost.
void DrawLostRound(kit::Kit& kit, const Game& game, std::optional<int> beatFrame = {}) {
  const LossHold& hold = game.lossHold;
  const RoundState moved = MovedRound(*game.stage, hold.start, hold.input);
  kit.ClearBackBuffer();
  // The stage of the losing pass was drawn at the scroll it started with.
  DrawStage(kit, *game.stage, hold.start.scrollX, game.images);
  if (game.extras.companion != nullptr) {
    game.extras.companion->DrawUnderPlayer(kit, game.images.imgPlayer);
  }
  if (beatFrame) {
    const bool hole = RoundEndAt(*game.stage, moved) == RoundEnd::Fell;
    const int drop = BeatDrop(*beatFrame, hole);
    HeroLook look = game.motion.hero;
    look.pose = drop < BeatDrop(*beatFrame - 1, hole) ? HeroPose::Jump : HeroPose::Fall;
    DrawHero(kit, static_cast<int>(moved.screenX), static_cast<int>(moved.playerY) + drop,
             game.images.imgPlayer, look);
  } else {
    DrawPlayer(kit, moved, game.images.imgPlayer);
  }
  DrawTimerCorner(kit, game);
  DrawHeldKeysCorner(kit, game, hold.input);
  const std::optional<LossSpot> spot = LossSpotAt(*game.stage, moved);
  if (spot && game.extras.settings.holdOnLoss) DrawLossMark(kit, *spot, hold.start.scrollX);
  const int flash = beatFrame && hold.flash ? FlashAlpha(*beatFrame) : 0;
  if (flash > 0) {
    kit.DrawFilledBox(0, 0, kPictureWidth, kPictureBottom,
                      (static_cast<kit::Color>(flash) << 24) | 0xFFFFFFu);
  }
}

}  // namespace

void NoteLoss(Game& game, const RoundState& start) {
  const GameSettings& settings = game.extras.settings;
  if (!(settings.holdOnLoss || settings.motion) || game.scene != Scene::GameOver) return;
  game.lossHold.due = true;
  game.lossHold.beat = settings.motion;
  game.lossHold.flash = settings.motion && TakeFlash(game);
  game.lossHold.start = start;
  game.lossHold.input = game.input;
}

bool RunLossHold(kit::Kit& kit, Game& game) {
  LossHold& hold = game.lossHold;
  if (hold.due) {
    hold.due = false;
    hold.framesLeft = kLossHoldFrames;
    game.paused = true;
    if (!hold.beat) DrawLostRound(kit, game);
  }
  if (hold.framesLeft == 0) return false;
  if (hold.beat) DrawLossBeat(kit, game, kLossHoldFrames + 1 - hold.framesLeft);
  if (--hold.framesLeft == 0) game.paused = false;
  return true;
}

void DrawLossBeat(kit::Kit& kit, const Game& game, int frame) { DrawLostRound(kit, game, frame); }

void DrawLossMark(kit::Kit& kit, const LossSpot& spot, float scrollX) {
  // Rounded as the stage's cells are: the sum in float, cut toward zero.
  const auto screenX = [scrollX](int x) {
    return static_cast<int>(static_cast<float>(x) + scrollX);
  };
  const int left = screenX(spot.left) - kRedWidth;
  const int right = screenX(spot.right) + kRedWidth;
  const int top = spot.top - kRedWidth;
  const int bottom = std::min(spot.bottom + kRedWidth, kPictureBottom);
  DrawFrame(kit, left, top, right, bottom, kRedWidth, kLossMarkColor);
  DrawFrame(kit, left + kRedWidth, top + kRedWidth, right - kRedWidth, bottom - kRedWidth,
            kWhiteWidth, colorWhite);
}

}  // namespace sr
