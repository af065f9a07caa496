#include "record/ghost_run.h"

#include <algorithm>

#include "game/frame_loop.h"

namespace sr {

GhostRun::GhostRun(const ParsedScript& script, const WinningRound& round) : round_(round) {
  // Only the round's own passes are kept: from its first to the clear.
  std::uint64_t skip = round.firstPass - 1;
  std::uint64_t wanted = round.time;
  for (const ScriptLine& line : script.lines) {
    if (wanted == 0) break;
    if (line.count <= skip) {
      skip -= line.count;
      continue;
    }
    ScriptLine kept = line;
    kept.count = std::min(line.count - skip, wanted);
    skip = 0;
    wanted -= kept.count;
    keys_.push_back(kept);
  }
  kit_.SetRecording(false);
  kit_.InitKit();
  Restart();
}

void GhostRun::Restart() {
  game_ = round_.before;
  game_.extras = Extras{};
  line_ = 0;
  leftInLine_ = keys_.empty() ? 0 : keys_.front().count;
  passesLeft_ = round_.time;
}

void GhostRun::Advance() {
  if (passesLeft_ == 0 || line_ >= keys_.size()) return;
  kit_.SetKeys(KeysOf(keys_[line_].keys));
  RunPass(kit_, game_);
  --passesLeft_;
  if (--leftInLine_ == 0 && ++line_ < keys_.size()) leftInLine_ = keys_[line_].count;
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
