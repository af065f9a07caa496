#include "game/frame_loop.h"

#include <algorithm>

#include "game/held_screens.h"
#include "game/history_follow.h"
#include "game/input_display.h"
#include "game/loss_hold.h"
#include "game/motion.h"
#include "game/music_cues.h"
#include "game/pointer_menus.h"
#include "game/route_kit.h"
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

// How a pass runs: the keys it reads (the player's, or a practice route's
// as they are), and whether the play block draws the stage or runs the rules
// alone for a picture nobody sees.
struct PassKind {
  bool routeKeys = false;
  bool drawn = true;
};

// The play screen's block: the round's pass, with the ghost behind the player
// and the time over the stage when the player asked for them.
void RunPlayBlock(kit::Kit& kit, Game& game, PassKind kind) {
  // Retry starts the round afresh within this pass.
  if (Pressed(game.input, Key::Retry)) {
    game.round = RoundState{};
    game.roundPasses = 0;
  }
  ++game.roundPasses;
  game.roundSpeed = game.roundPasses == 1 ? game.extras.settings.speed
                                          : std::min(game.roundSpeed, game.extras.settings.speed);
  const RoundState start = game.round;
  RoundCompanion* companion = game.extras.companion;
  if (companion != nullptr) companion->Step(game.roundPasses == 1);
  if (!kind.drawn) {
    game.playPass = RunPlayPass(*game.stage, game.round, game.input, game.scene);
    return;
  }
  StageView view{kit, game.images};
  if (companion != nullptr) {
    view.underPlayer = [&] { companion->DrawUnderPlayer(kit, game.images.imgPlayer); };
  }
  if (game.extras.settings.motion) {
    if (game.roundPasses == 1) game.motion.hero = HeroLook{};
    view.drawPlayer = [&](const RoundState& moved) { DrawMovingHero(kit, game, start, moved); };
  }
  game.playPass = RunPlayPass(*game.stage, game.round, game.input, game.scene, &view);
  NoteLoss(game, start);
  DrawTimerCorner(kit, game);
  DrawHeldKeysCorner(kit, game, game.input);
  DrawTrialNote(kit, game.held.editor.get());
}

// A key the game reads as pressed in this pass although the player pressed
// another: the pass's keys then hold it, so a record replays it exactly.
void PressInThisPass(Input& input, Key key) {
  if (Held(input, key)) return;
  input.keyState[kit::Index(key)] = true;
  input.keyHold[kit::Index(key)] = 1;
}

// Retry in a practice round starts its section again: this pass reads the
// keys of the route's round start (retry for its Enter), so the round's first
// pass does what the route's did, and the route's next passes follow unseen.
void RetryPractice(kit::Kit& kit, Game& game, const Input& before) {
  kit::KeySet keys = RouteKeys(*game.practice.point.route, kRouteRoundStart);
  keys[kit::Index(Key::Enter)] = false;
  keys[kit::Index(Key::Retry)] = true;
  RouteKit routeKeys(&kit, keys, false);
  game.input = before;
  UpdateKeyHold(routeKeys, game.input);
  game.practice.done = kRouteRoundStart;
}

// A retry from GAME OVER or GAME CLEAR in practice: the round's first pass
// comes next, and it is the route's, unseen like the rest up to the point.
void RetryPracticeFromRoundEnd(Game& game) {
  if (game.practice.active()) game.practice.done = kRouteRoundStart - 1;
}

// The pass itself: the held menus, then the screen blocks. Held means the
// pass belonged to a menu over the game and ran none of it. A practice
// route's pass reads the route's keys as they are.
PassResult RunScreenBlocks(kit::Kit& kit, Game& game, bool& held, PassKind kind) {
  const bool routePass = kind.routeKeys;
  const kit::Requests requests = kit.TakeRequests();
  if (game.leaveStage) LeaveChosenStage(game);
  // What the player asks for during a loss's hold is dropped.
  held = RunLossHold(kit, game) || RunHeldScreens(kit, game, requests);
  if (held) return PassResult::Continue;
  if (kit.ClearBackBuffer() != 0) return PassResult::Closed;
  const Input before = game.input;
  UpdateKeyHold(kit, game.input, routePass ? nullptr : &game.ignoredKeys);
  // The pause key goes back from the instructions as Backspace does.
  if (requests.pause && game.scene == Scene::HowToPlay) PressInThisPass(game.input, Key::Backspace);
  if (game.retryNext) {
    game.retryNext = false;
    if (game.scene == Scene::Playing) PressInThisPass(game.input, Key::Retry);
  }
  if (game.startNext) {
    game.startNext = false;
    if (game.scene == Scene::Menu) PressInThisPass(game.input, Key::Enter);
  }
  if (!routePass && game.practice.active()) {
    if (game.scene == Scene::Menu) {
      game.practice = {};  // back on the title: the practice is over
    } else if (game.scene == Scene::Playing && Pressed(game.input, Key::Retry)) {
      RetryPractice(kit, game, before);
    }
  }

  const Scene sceneBefore = game.scene;
  const RoundState roundBefore = game.round;
  if (game.scene == Scene::Menu) {
    game.roundPasses = 0;  // the next round starts from here
    if (RunTitleMenu(kit, game.input, game.menu, game.images.imgTitle, game.scene) ==
        BlockResult::LeaveLoop) {
      return PassResult::Quit;
    }
  }
  if (game.scene == Scene::Playing) RunPlayBlock(kit, game, kind);
  // Before GAME OVER and GAME CLEAR, which may leave in this very pass.
  FollowHistory(game, sceneBefore, roundBefore);
  if (game.scene == Scene::Cleared) {
    DrawTimerAtGoal(kit, game);
    if (RunGameClear(kit, game.input, WordingOf(game), game.scene) == BlockResult::LeaveLoop) {
      return PassResult::Quit;
    }
    if (game.scene == Scene::Playing) {  // retried
      game.roundPasses = 0;
      RetryPracticeFromRoundEnd(game);
    }
  }
  if (game.scene == Scene::GameOver) {
    RunGameOver(kit, game.input, WordingOf(game), game.scene);
    if (game.lossBar != nullptr && ShowsLossBar(game)) {
      DrawLossBar(kit, *game.lossBar, game.extras.settings.language);
    }
    if (game.scene == Scene::Menu && game.stageChosen) game.leaveStage = true;
    if (game.scene == Scene::Playing) {  // retried
      game.roundPasses = 0;
      RetryPracticeFromRoundEnd(game);
    }
  }
  // The wording names the player's keys: asked for only where a screen
  // shows them, never in play.
  if (game.scene == Scene::HowToPlay) RunHowToPlay(kit, game.input, WordingOf(game), game.scene);
  return PassResult::Continue;
}

// The title chooses on Enter alone, so a pad's A chooses there by pressing
// Enter; anywhere else it jumps (and chooses in the menus over the game as
// Space). The pass's keys hold what it pressed, so a record replays it.
PassResult RunScreens(kit::Kit& kit, Game& game, bool& held, PassKind kind) {
  const PassResult result = RunScreenBlocks(kit, game, held, kind);
  kit.SetJumpButtonsConfirm(game.scene == Scene::Menu);
  return result;
}

// The practice route's next pass, unseen and unheard: no present, no
// messages, the route's keys; only the pass at the practice point draws, so
// that the next present shows it.
PassResult RunRoutePass(kit::Kit& kit, Game& game) {
  PracticeRun& practice = game.practice;
  ++practice.done;
  const bool shown = practice.done == practice.point.pass;
  RouteKit route(&kit, RouteKeys(*practice.point.route, practice.done), shown);
  game.playPass = {};
  bool held = false;
  return RunScreens(route, game, held, {true, shown});
}

}  // namespace

int StartUp(kit::Kit& kit, Game& game) {
  const int init = kit.InitKit();
  if (init != 0) return init;
  game.menu = BuildTitleMenu(game.extras.settings.language);
  LoadImages(kit, game.images);
  return 0;
}

PassResult RunPass(kit::Kit& kit, Game& game) {
  if (game.practice.catchingUp()) return RunRoutePass(kit, game);
  // The flip comes first: what a pass draws shows from the next pass on.
  if (kit.PresentFrame() != 0 || kit.PumpMessages() != 0) return PassResult::Closed;
  ActOnPointer(kit, game);
  // The sounds follow what the pass changed; asked after it, they start
  // while its picture waits for the next flip.
  const Game before = game;
  game.playPass = {};
  bool held = false;
  const PassResult result = RunScreens(kit, game, held, {});
  if (result == PassResult::Closed) return result;
  FinishMotionPass(kit, game, held);
  if (!held) {
    for (const kit::Sound sound : SoundCues(before, game)) kit.PlaySound(sound);
  }
  CueMusic(kit, before, game);
  return result;
}

PassResult RunUnseenPass(kit::Kit& kit, Game& game) {
  if (kit.PresentFrame() != 0 || kit.PumpMessages() != 0) return PassResult::Closed;
  game.playPass = {};
  bool held = false;
  return RunScreens(kit, game, held, {false, false});
}

bool MayStartRound(const Game& game, const kit::KeySet& keys) {
  if (game.scene == Scene::Menu) return true;
  if (game.scene != Scene::Playing) return false;
  const std::size_t retry = kit::Index(Key::Retry);
  return game.roundPasses == 0 || (keys[retry] && game.input.keyHold[retry] == 0);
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
