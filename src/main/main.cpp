// Scroll Runner: start the kit in a window and run the game until it ends.
#include <cstdio>

#include "kit/sdl_kit.h"
#include "main/frame_loop.h"

int main() {
  kit::SdlKit kit;
  sr::Game game;
  const int status = sr::RunGame(kit, game);
  if (status != 0) std::fprintf(stderr, "scroll-runner: %s\n", kit.LastError().c_str());
  return status;
}
