#include "stage/play_block.h"

#include "stage/round_end.h"
#include "stage/scrolling.h"
#include "stage/stage_draw.h"
#include "stage/vertical_motion.h"

namespace sr {

void RunPlayBlock(kit::Kit& kit, Keyboard& keyboard, RoundState& round, const Images& images,
                  Scene& scene) {
  kit.ReadAllKeys(keyboard.keyState.data());
  // Drawn with the previous pass's scroll: the stage lags the player by a
  // pixel while scrolling.
  DrawStage(kit, round.scrollX, images);
  HorizontalStep(round, keyboard);
  VerticalStep(round, keyboard);
  DrawPlayer(kit, round, images.imgPlayer);
  RoundEndStep(round, scene);
}

}  // namespace sr
