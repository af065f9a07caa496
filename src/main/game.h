// The program-wide state, in one record owned by whoever runs the game (the
// entry point, the replay tool, a test), so that each can start afresh.
#pragma once

#include "screens/title_menu.h"
#include "shared/images.h"
#include "shared/input.h"
#include "shared/scene.h"
#include "stage/round_state.h"

namespace sr {

struct Game {
  Scene scene = Scene::Menu;
  Input input;
  TitleMenu menu;
  Images images;
  RoundState round;
  // The loop holds the round still; the picture stays with a label over it.
  bool paused = false;
  // The keys as the pause reads them. The game's own record stands still
  // while paused, so that a session record replays exactly as it was played.
  Input pauseInput;
};

}  // namespace sr
