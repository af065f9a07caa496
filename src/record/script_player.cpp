#include "record/script_player.h"

namespace sr {

void ScriptPlayer::BeforePass(Game& game) {
  heldBefore_ = pause_ == PauseRule::Holds && game.paused;
  if (!started_) {
    started_ = true;
    // Nothing to play (an empty script): the loop ends before its first
    // pass, as a closed window ends it.
    if (!cursor_.HasPass()) {
      inlet_.EndLoop();
      return;
    }
  }
  const kit::KeySet& keys = heldBefore_ ? kit::KeySet{} : cursor_.keys();
  inlet_.SetKeys(keys);
  if (listener_ != nullptr) listener_->BeforeScriptPass(game, cursor_.passes() + 1, keys);
}

bool ScriptPlayer::AfterPass(const Game& game) {
  // A pass that began or belonged to the pause was none of the script's.
  if (heldBefore_ || (pause_ == PauseRule::Holds && game.paused)) return true;
  cursor_.Advance();
  const std::uint64_t pass = cursor_.passes();
  if (listener_ != nullptr && !listener_->AfterScriptPass(game, pass)) return false;
  if (cursor_.HasPass()) return true;
  if (listener_ != nullptr) listener_->AfterLastPass(game, pass);
  return false;
}

bool ScriptPlayer::PlayUnseenPass(kit::Kit& kit, Game& game) {
  if (!cursor_.HasPass()) return false;
  inlet_.SetKeys(cursor_.keys());
  RunUnseenPass(kit, game);
  cursor_.Advance();
  return true;
}

}  // namespace sr
