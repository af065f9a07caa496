/*
 * Starts the kit, then runs the game pass by pass until the window closes, a screen asks to leave
 * or the observer stops it. Game carries the state from pass to pass, and its scene decides which
 * screens run. Screens that receive the scene by reference can switch it for the tests that
 * follow.
 */
#include "main/frame_loop.h"

#include "screens/text_screens.h"
#include "screens/title_menu.h"
#include "stage/play_block.h"

namespace sr {
namespace {

void LoadImages(kit::Kit& kit, Images& images) {
  images.imgPlayer = kit.LoadImageFile("hito.png", false);
  images.imgGrass = kit.LoadImageFile("kusa.png", false);
  images.imgPlatform = kit.LoadImageFile("dai.png", false);
  images.imgGround = kit.LoadImageFile("ti.png", false);
  images.imgHole = kit.LoadImageFile("ana.png", false);
  images.imgSpike = kit.LoadImageFile("toge.png", false);
  images.imgTitle = kit.LoadImageFile("もじすくろーる.png", false);
}

}  // namespace

// On failure InitKit's code is returned before the menu is built or an image is loaded.
int StartUp(kit::Kit& kit, Game& game) {
  kit.SetWindowMode(true);
  const int init = kit.InitKit();
  if (init != 0) return init;
  kit.SelectDrawTarget(kit::kBackBuffer);
  game.menu = BuildTitleMenu();
  LoadImages(kit, game.images);
  return 0;
}

// A non-zero result from any of the three kit calls ends the pass before keys are read or anything
// is drawn.
PassResult RunPass(kit::Kit& kit, Game& game) {
  // The flip comes first: what a pass draws shows from the next pass on.
  if (kit.PresentFrame() != 0 || kit.PumpMessages() != 0 || kit.ClearBackBuffer() != 0) {
    return PassResult::Closed;
  }
  // Read once, after the messages are pumped, so each screen in this pass works from the same key
  // state.
  UpdateKeyHold(kit, game.keyboard);

  // These are separate tests, not an else chain: if the menu sets Playing, the play block runs in
  // this same pass. A change back to Menu waits for the next one.
  if (game.scene == Scene::Menu &&
      RunTitleMenu(kit, game.keyboard, game.menu, game.images.imgTitle, game.scene) ==
          BlockResult::LeaveLoop) {
    return PassResult::Quit;
  }
  if (game.scene == Scene::Playing) {
    RunPlayBlock(kit, game.keyboard, game.round, game.images, game.scene);
  }
  if (game.scene == Scene::Cleared &&
      RunGameClear(kit, game.keyboard) == BlockResult::LeaveLoop) {
    return PassResult::Quit;
  }
  if (game.scene == Scene::GameOver) RunGameOver(kit, game.keyboard, game.scene);
  if (game.scene == Scene::HowToPlay) RunHowToPlay(kit, game.keyboard, game.scene);
  return PassResult::Continue;
}

int RunGame(kit::Kit& kit, Game& game, PassObserver* observer) {
  // A kit that cannot start is a failure, not a quiet success.
  if (StartUp(kit, game) != 0) {
    kit.EndKit();
    return 1;
  }
  for (;;) {
    if (observer != nullptr) observer->BeforePass(game);
    const PassResult result = RunPass(kit, game);
    // A closed pass skips AfterPass, so the last BeforePass may have no partner. After Quit,
    // AfterPass is still called.
    if (result == PassResult::Closed) break;
    const bool goOn = observer == nullptr || observer->AfterPass(game);
    if (result == PassResult::Quit || !goOn) break;
  }
  kit.EndKit();
  return 0;
}

}  // namespace sr
