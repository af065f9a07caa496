// The program-wide state, in one record owned by whoever runs the game (the
// entry point, the replay tool, a test), so that each can start afresh.
#pragma once

#include "main/images.h"
#include "main/keyboard.h"
#include "screens/scene.h"
#include "screens/title_menu.h"
#include "stage/round_state.h"

namespace sr {

struct Game {
  Scene scene = Scene::Menu;
  Keyboard keyboard;
  TitleMenu menu;
  Images images;
  RoundState round;
};

}  // namespace sr
