#include "stage/play_pass.h"

#include "stage/round_end.h"
#include "stage/scrolling.h"
#include "stage/stage_draw.h"
#include "stage/vertical_motion.h"

namespace sr {

void RunPlayPass(RoundState& round, const Input& input, Scene& scene, const StageView* view) {
  // Drawn with the previous pass's scroll: the stage lags the player by a
  // pixel while scrolling.
  if (view != nullptr) DrawStage(view->kit, round.scrollX, view->images);
  HorizontalStep(round, input);
  VerticalStep(round, input);
  // Before the round end, which puts the player back at the start.
  if (view != nullptr) {
    if (view->underPlayer) view->underPlayer();
    DrawPlayer(view->kit, round, view->images.imgPlayer);
  }
  RoundEndStep(round, scene);
}

}  // namespace sr
