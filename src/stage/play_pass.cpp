#include "stage/play_pass.h"

#include "stage/heights.h"
#include "stage/scrolling.h"
#include "stage/stage_draw.h"
#include "stage/vertical_motion.h"

namespace sr {
namespace {

bool InAir(JumpPhase phase) {
  return phase == JumpPhase::GroundJump || phase == JumpPhase::PlatformJump;
}

// Several phases can follow one another within a pass; only where the pass
// started and where it ended count. A press that re-lands on the spot is no
// jump and no landing.
PlayPassResult MovesBetween(const RoundState& was, const RoundState& is) {
  PlayPassResult moves;
  moves.jumped = InAir(is.jumpPhase) && is.jumpPhase != was.jumpPhase;
  moves.landed = is.jumpPhase == JumpPhase::OnPlatform && was.jumpPhase != JumpPhase::OnPlatform;
  // Only sinking through a hole leaves the player below the ground and still
  // on it as far as jumping goes.
  moves.sank =
      is.jumpPhase == JumpPhase::OnGround && is.trackY > kGroundY && was.trackY <= kGroundY;
  return moves;
}

}  // namespace

PlayPassResult RunPlayPass(const Stage& stage, RoundState& round, const Input& input, Scene& scene,
                           const StageView* view) {
  const RoundState start = round;
  // Drawn with the previous pass's scroll: the stage lags the player by a
  // pixel while scrolling.
  if (view != nullptr) DrawStage(view->kit, stage, round.scrollX, view->images);
  HorizontalStep(stage, round, input);
  VerticalStep(stage, round, input);
  PlayPassResult result = MovesBetween(start, round);
  // Before the round end, which puts the player back at the start.
  if (view != nullptr) {
    if (view->underPlayer) view->underPlayer();
    if (view->drawPlayer) {
      view->drawPlayer(round);
    } else {
      DrawPlayer(view->kit, round, view->images.imgPlayer);
    }
  }
  result.end = RoundEndStep(stage, round, scene);
  return result;
}

}  // namespace sr
