// The ghost: the best run's round played again beside the player's, pass for
// pass, by a second game fed with the best record's keys. Only its hero is
// drawn, half transparent and behind the player; it never touches the
// player's game.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/round_companion.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/record_check.h"
#include "record/script_cursor.h"
#include "record/script_player.h"
#include "record/script_reader.h"

namespace sr {

// How much of the ghost's hero shows, out of 255.
inline constexpr std::uint8_t kGhostOpacity = 128;

// The key lines of a record's winning round, from its first pass to the
// clear, read from the record's key lines; nothing else is kept.
std::vector<ScriptLine> WinningRoundKeys(KeyScriptReader& script, const WinningRound& round);

class GhostRun final : public RoundCompanion {
 public:
  // roundKeys: the winning round's key lines (WinningRoundKeys).
  GhostRun(std::vector<ScriptLine> roundKeys, const WinningRound& round);
  GhostRun(const GhostRun&) = delete;
  GhostRun& operator=(const GhostRun&) = delete;

  // Back to just before the winning round's first pass.
  void Restart();
  // The ghost's next pass, run in the player's pass that matches it; nothing
  // once its round is over.
  void Advance();
  // The round's hook: back to the start in the round's first pass, then on.
  void Step(bool firstPass) override;
  void DrawUnderPlayer(kit::Kit& kit, int imgPlayer) const override;
  // While its round is in play.
  bool InPlay() const { return game_.scene == Scene::Playing && cursor_.passes() > 0; }
  // Its hero where its own game would draw it.
  void Draw(kit::Kit& kit, int imgPlayer) const;

 private:
  WinningRound round_;
  // The keys of the winning round's passes, one run of passes per entry.
  std::vector<ScriptLine> keys_;
  ScriptCursor cursor_{keys_};
  kit::HeadlessKit kit_;
  ScriptPlayer player_{cursor_, kit_};
  Game game_;
};

}  // namespace sr
