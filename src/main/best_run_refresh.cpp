/*
 * Turns a session record closed at a stage clear into the new best run while the game keeps
 * running. AfterPass sees a const Game, so it only stores the loaded run; the next BeforePass puts
 * it into the game and the stage lists. The best time waits longer, until the scene is no longer
 * Cleared.
 */
#include "main/best_run_refresh.h"

#include <utility>

#include "base/safe_file.h"
#include "record/record_format.h"

namespace sr {

BestRunRefresh::BestRunRefresh(PassObserver* next, SessionRecorder& recorder, std::string folder,
                               StageChoices& stages, LogLine log)
    : next_(next),
      recorder_(recorder),
      folder_(std::move(folder)),
      stages_(stages),
      log_(std::move(log)) {}

void BestRunRefresh::BeforePass(Game& game) {
  if (made_) TakeNewBest(game);
  if (bestTimeNext_ && game.scene != Scene::Cleared) {
    // If the stage has changed by now, the time is dropped; its row in the stage select already
    // has it.
    if (game.stage == madeOn_) game.extras.bestTime = bestTimeNext_;
    bestTimeNext_.reset();
  }
  if (next_ != nullptr) next_->BeforePass(game);
}

bool BestRunRefresh::AfterPass(const Game& game) {
  const bool goOn = next_ == nullptr || next_->AfterPass(game);
  const std::optional<SessionRecorder::ClosedAtClear> closed = recorder_.TakeClosedAtClear();
  if (!closed) return goOn;
  const base::ReadResult written = base::ReadFileStart(closed->partialPath, kMaxRecordBytes);
  // The tail continues the file's text, so a start cut at kMaxRecordBytes would leave a gap before
  // it.
  if (!written.text || written.cut) return goOn;
  const std::string record = *written.text + closed->tail;
  if (!OfferBestRunText(record, closed->partialPath, folder_, log_)) return goOn;
  made_ = LoadBestRun(folder_, log_, *game.stage);
  madeOn_ = game.stage;
  return goOn;
}

// The ghost and the practice points at once, for the round a retry starts
// in the next pass; the stage select's row, ghost and points for the stage
// too.
void BestRunRefresh::TakeNewBest(Game& game) {
  BestRun best = std::move(*made_);
  made_.reset();
  GhostRun* ghost = nullptr;
  if (game.extras.settings.ghost) {
    // The game and stages_ get raw pointers, so the object is owned here; the vector may grow
    // without moving it.
    ghosts_.push_back(std::make_unique<GhostRun>(best.roundKeys, best.round));
    ghost = ghosts_.back().get();
  }
  practices_.push_back(std::make_unique<PracticeChoices>());
  OfferPracticeOn(*madeOn_, best, *practices_.back());
  const PracticeOffer* const points = &practices_.back()->offer;
  if (game.stage == madeOn_) {
    game.extras.companion = ghost;
    game.extras.practice = points;
  }
  for (std::size_t i = 0; i < stages_.stages.size(); ++i) {
    if (stages_.stages[i] != madeOn_) continue;
    if (i < stages_.rows.size()) stages_.rows[i].bestPasses = best.round.time;
    // With the ghost setting off this writes null, replacing the ghost of the beaten run.
    if (i < stages_.ghosts.size()) stages_.ghosts[i] = ghost;
    if (i < stages_.practice.size()) stages_.practice[i] = points;
  }
  bestTimeNext_ = best.round.time;
}

}  // namespace sr
