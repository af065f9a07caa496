// Runs the real frame loop on the recording kit, one pass at a time, with the
// keys a test names held down during the pass.
#pragma once

#include <initializer_list>

#include "kit/headless_kit.h"
#include "main/frame_loop.h"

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

}  // namespace sr::testing
