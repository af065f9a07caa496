#include "game/frame_loop.h"

#include "game/pause.h"
#include "game/run_time.h"
#include "game/sound_cues.h"
#include "screens/text_screens.h"
#include "screens/title_menu.h"
#include "stage/play_pass.h"

namespace sr {
namespace {

void LoadImages(kit::Kit& kit, Images& images) {
  for (const ImageFile& file : kImageFiles) images.*file.handle = kit.LoadImageFile(file.name);
}

// The play screen's block: the round's pass, with the ghost behind the player
// and the time over the stage when the player asked for them.
void RunPlayBlock(kit::Kit& kit, Game& game) {
  ++game.roundPasses;
  RoundCompanion* companion = game.extras.companion;
  StageView view{kit, game.images};
  if (companion != nullptr) {
    companion->Step(game.roundPasses == 1);
    view.underPlayer = [&] { companion->DrawUnderPlayer(kit, game.images.imgPlayer); };
  }
  game.playPass = RunPlayPass(game.round, game.input, game.scene, &view);
  if (game.extras.timer) DrawRoundTime(kit, game.roundPasses);
}

// The pass itself: the pause, then the screen blocks.
PassResult RunScreens(kit::Kit& kit, Game& game) {
  if (RunPause(kit, game)) return PassResult::Continue;
  if (kit.ClearBackBuffer() != 0) return PassResult::Closed;
  UpdateKeyHold(kit, game.input);

  if (game.scene == Scene::Menu) {
    game.roundPasses = 0;  // the next round starts from here
    if (RunTitleMenu(kit, game.input, game.menu, game.images.imgTitle, game.scene) ==
        BlockResult::LeaveLoop) {
      return PassResult::Quit;
    }
  }
  if (game.scene == Scene::Playing) RunPlayBlock(kit, game);
  if (game.scene == Scene::Cleared) {
    if (game.extras.timer) DrawClearTimes(kit, game);
    if (RunGameClear(kit, game.input) == BlockResult::LeaveLoop) return PassResult::Quit;
  }
  if (game.scene == Scene::GameOver) RunGameOver(kit, game.input, game.scene);
  if (game.scene == Scene::HowToPlay) RunHowToPlay(kit, game.input, game.scene);
  return PassResult::Continue;
}

}  // namespace

int StartUp(kit::Kit& kit, Game& game) {
  const int init = kit.InitKit();
  if (init != 0) return init;
  game.menu = BuildTitleMenu();
  LoadImages(kit, game.images);
  return 0;
}

PassResult RunPass(kit::Kit& kit, Game& game) {
  // The flip comes first: what a pass draws shows from the next pass on.
  if (kit.PresentFrame() != 0 || kit.PumpMessages() != 0) return PassResult::Closed;
  // The sounds follow what the pass changed; asked after it, they start
  // while its picture waits for the next flip.
  const Game before = game;
  game.playPass = {};
  const PassResult result = RunScreens(kit, game);
  if (result == PassResult::Closed) return result;
  for (const kit::Sound sound : SoundCues(before, game)) kit.PlaySound(sound);
  return result;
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
    if (result == PassResult::Closed) break;
    const bool goOn = observer == nullptr || observer->AfterPass(game);
    if (result == PassResult::Quit || !goOn) break;
  }
  kit.EndKit();
  return 0;
}

}  // namespace sr
