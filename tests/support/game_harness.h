// Test harnesses: the real frame loop on the recording kit, one pass at a
// time with the keys a test names held down; and the vertical step alone.
#pragma once

#include <initializer_list>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "stage/shipped_stage.h"
#include "stage/vertical_motion.h"

namespace sr::testing {

class GameHarness {
 public:
  GameHarness() { StartUp(kit, game); }

  PassResult Pass(std::initializer_list<Key> held = {}) {
    kit.ReleaseAllKeys();
    for (Key key : held) kit.SetKey(key, true);
    return RunPass(kit, game);
  }

  // Passes with nothing held.
  void Idle(int passes) {
    for (int i = 0; i < passes; ++i) Pass();
  }

  // From the menu (cursor on the first entry) into the first play pass.
  void StartRound() {
    Pass();
    Pass({Key::Enter});
  }

  RoundState& round() { return game.round; }

  kit::HeadlessKit kit;
  Game game;
};

// Drives the vertical step alone at a fixed worldX, tracking the space bar's
// hold counter the way the frame loop does.
class Jumper {
 public:
  explicit Jumper(float worldX) { round.worldX = worldX; }

  void Step(bool space) {
    input.keyState[kit::Index(Key::Space)] = space;
    std::int32_t& hold = input.keyHold[kit::Index(Key::Space)];
    hold = space ? hold + 1 : 0;
    VerticalStep(ShippedStage(), round, input);
  }

  // Standing on a platform after a re-landing, counter at 0.
  void PutOnPlatform(int platformJumpTick = 0) {
    round.jumpPhase = JumpPhase::OnPlatform;
    round.onPlatformLevel = 1;
    round.abovePlatformLevel = 1;
    round.playerY = 192.0f;
    round.trackY = 192.0f;
    round.platformJumpTick = platformJumpTick;
  }

  RoundState round;
  Input input;
};

}  // namespace sr::testing
