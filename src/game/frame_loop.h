// Start-up and the frame loop, shared by the window, the replay tool and the
// tests: one pass per displayed frame.
#pragma once

#include "game/game.h"
#include "kit/kit.h"

namespace sr {

enum class PassResult {
  Continue,
  Quit,    // a screen left the loop during this pass
  Closed,  // the frame calls failed: the window is gone; the pass did not run
};

// Watches the loop from outside: the replay tool feeds keys and writes
// traces, tests stop after a number of passes.
class PassObserver {
 public:
  virtual ~PassObserver() = default;
  virtual void BeforePass(Game&) {}
  // After a pass that ran; false ends the loop.
  virtual bool AfterPass(const Game&) { return true; }
};

// Opens the kit, builds the menu and loads the images. Returns InitKit's
// result.
int StartUp(kit::Kit& kit, Game& game);

// One pass: show the last frame, handle messages, clear, count keys, then the
// screen blocks in order, each testing the scene afresh. A pass held by a
// menu over the game (the pause menu, the options: game/held_screens.h) or by
// a loss's hold (game/loss_hold.h) stops after the messages and runs no
// screen. Last, the kit is asked for the sounds of what the pass changed
// (game/sound_cues.h) and, held passes too, for the music the screens call
// for (game/music_cues.h).
PassResult RunPass(kit::Kit& kit, Game& game);

// As RunPass for a game whose picture nobody sees (the ghost's): the same
// rules and keys, but a play pass draws nothing and no sound is asked for.
PassResult RunUnseenPass(kit::Kit& kit, Game& game);

// The pass about to run with these keys may be a round's first: a pass of
// the title menu, the pass after a retry from a round's end, or retry
// pressed in play.
bool MayStartRound(const Game& game, const kit::KeySet& keys);

// Start-up, the loop, shut-down. Returns the exit status: 0, or 1 when the
// kit could not start.
int RunGame(kit::Kit& kit, Game& game, PassObserver* observer = nullptr);

}  // namespace sr
