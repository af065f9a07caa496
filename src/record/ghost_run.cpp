/*
 * Cuts the winning round's key lines out of a record and plays them in a second game, one pass per
 * Advance. The game's state and the cursor's place belong together, so Restart sets both back.
 */
#include "record/ghost_run.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace sr {

std::vector<ScriptLine> WinningRoundKeys(KeyScriptReader& script, const WinningRound& round) {
  std::vector<ScriptLine> keys;
  // With firstPass 101, time 50 and lines of 60, 70 and 40 passes, skip starts at 100: the first
  // line leaves 40 to skip, the second gives 30 passes and the third the last 20.
  std::uint64_t skip = round.firstPass - 1;
  std::uint64_t wanted = round.time;
  while (wanted > 0) {
    std::optional<ScriptLine> line = script.Next();
    if (!line) break;
    if (line->count <= skip) {
      skip -= line->count;
      continue;
    }
    line->count = std::min(line->count - skip, wanted);
    skip = 0;
    wanted -= line->count;
    keys.push_back(*line);
  }
  return keys;
}

GhostRun::GhostRun(std::vector<ScriptLine> roundKeys, const WinningRound& round)
    : round_(round), keys_(std::move(roundKeys)) {
  kit_.SetRecording(false);
  kit_.InitKit();
  Restart();
}

void GhostRun::Restart() {
  game_ = round_.before;
  game_.extras = Extras{};
  cursor_ = ScriptCursor(keys_);
}

void GhostRun::Advance() {
  if (cursor_.passes() >= round_.time) return;
  player_.PlayUnseenPass(kit_, game_);  // only its hero is drawn, by Draw
}

void GhostRun::Step(bool firstPass) {
  if (firstPass) Restart();
  Advance();
}

void GhostRun::DrawUnderPlayer(kit::Kit& kit, int imgPlayer) const {
  if (InPlay()) Draw(kit, imgPlayer);
}

void GhostRun::Draw(kit::Kit& kit, int imgPlayer) const {
  const RoundState& r = game_.round;
  kit.DrawImageFaded(static_cast<int>(r.screenX), static_cast<int>(r.playerY), imgPlayer,
                     kGhostOpacity);
}

}  // namespace sr
