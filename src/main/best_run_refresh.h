// A NEW BEST serves from the moment it is made: when a recorded round
// reaches GAME CLEAR, the record so far, closed there as the record would be
// closed, is offered as its stage's best run. A best it becomes races as
// the ghost in the very next round (a retry from GAME CLEAR), offers its
// points to practise from and is the best time from the next round on,
// without waiting for the session to end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "record/best_run.h"
#include "record/ghost_run.h"
#include "record/practice/practice_offer.h"
#include "record/session_record.h"

namespace sr {

class BestRunRefresh final : public PassObserver {
 public:
  // next: the observer told of every pass first (it holds the recorder, or
  // is it); stages: the stage select's rows, ghosts and practice points,
  // kept up to date.
  BestRunRefresh(PassObserver* next, SessionRecorder& recorder, std::string folder,
                 StageChoices& stages, LogLine log);

  void BeforePass(Game& game) override;
  bool AfterPass(const Game& game) override;

 private:
  void TakeNewBest(Game& game);

  PassObserver* next_;
  SessionRecorder& recorder_;
  std::string folder_;
  StageChoices& stages_;
  LogLine log_;
  std::optional<BestRun> made_;  // a best just made, not yet taken by the game
  const Stage* madeOn_ = nullptr;
  // The best time shows at the next GAME CLEAR, so that this one keeps its
  // NEW BEST.
  std::optional<std::uint64_t> bestTimeNext_;
  // Every ghost and practice offer made, kept while a screen may point at it.
  std::vector<std::unique_ptr<GhostRun>> ghosts_;
  std::vector<std::unique_ptr<PracticeChoices>> practices_;
};

}  // namespace sr
