// Plays a key script into the game: before each of the script's passes the
// kit is given its keys, after it the script moves on, and the loop ends
// after the script's last pass (before the first when it holds none). Every
// player of scripts and records uses it: the replay tool and the page, the
// record check, the watch, and the ghost, which runs its passes outside the
// loop. What each does with a pass played is its own, told through a
// ScriptListener.
#pragma once

#include <cstdint>
#include <optional>

#include "game/frame_loop.h"
#include "game/game.h"
#include "kit/headless/headless_kit.h"
#include "kit/kit.h"
#include "record/script_cursor.h"

namespace sr {

// Where a script's keys go: the kit the game reads them from.
class KeyInlet {
 public:
  virtual ~KeyInlet() = default;
  // The keys the game reads from the next ReadKeys on.
  virtual void SetKeys(const kit::KeySet& keys) = 0;
  // Ends the loop: the next pass finds the window closed.
  virtual void EndLoop() = 0;
};

// The headless kit as a script's inlet.
class HeadlessInlet final : public KeyInlet {
 public:
  explicit HeadlessInlet(kit::HeadlessKit& kit) : kit_(kit) {}
  void SetKeys(const kit::KeySet& keys) override { kit_.SetKeys(keys); }
  void EndLoop() override { kit_.CloseWindow(); }

 private:
  kit::HeadlessKit& kit_;
};

// What a player of a script does beside handing over its keys.
class ScriptListener {
 public:
  virtual ~ScriptListener() = default;
  // Before a pass runs with keys, the kit's already; pass is the script's
  // pass it plays, counting from 1 (in a held pause, the one still to come).
  virtual void BeforeScriptPass(Game&, std::uint64_t /*pass*/, const kit::KeySet& /*keys*/) {}
  // After the script's pass ran; false ends the loop.
  virtual bool AfterScriptPass(const Game&, std::uint64_t /*pass*/) { return true; }
  // After the script's last pass, when AfterScriptPass let the loop go on.
  virtual void AfterLastPass(const Game&, std::uint64_t /*pass*/) {}
};

// Whether the game's pause holds the script: Holds feeds no keys in a pass
// that begins or ends paused, and such a pass is none of the script's (a
// record watched in a window, paused by the player).
enum class PauseRule { Plays, Holds };

class ScriptPlayer final : public PassObserver {
 public:
  // The cursor, the inlet and the listener stay the caller's and must
  // outlive the player; listener may be null.
  ScriptPlayer(ScriptCursor& cursor, KeyInlet& inlet, ScriptListener* listener = nullptr,
               PauseRule pause = PauseRule::Plays)
      : cursor_(cursor), inlet_(inlet), listener_(listener), pause_(pause) {}
  ScriptPlayer(ScriptCursor& cursor, kit::HeadlessKit& kit, ScriptListener* listener = nullptr)
      : cursor_(cursor), headless_(kit), inlet_(*headless_), listener_(listener) {}
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  void BeforePass(Game& game) override;
  bool AfterPass(const Game& game) override;

  // Outside the loop, for a game nobody sees (the ghost's): the script's
  // next pass run on game through kit (RunUnseenPass). False, and nothing
  // run, when the script has no pass left. The listener is not told.
  bool PlayUnseenPass(kit::Kit& kit, Game& game);

  // The script's passes played so far.
  std::uint64_t passes() const { return cursor_.passes(); }

 private:
  ScriptCursor& cursor_;
  std::optional<HeadlessInlet> headless_;
  KeyInlet& inlet_;
  ScriptListener* listener_;
  PauseRule pause_ = PauseRule::Plays;
  bool started_ = false;
  bool heldBefore_ = false;
};

}  // namespace sr
