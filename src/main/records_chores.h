// What the game needs from the records folder before a round, but not before
// its first picture: the folder tidied (killed sessions closed, old records
// removed) and the best run read and verified. Both run on a thread of their
// own from the program's start, while the window opens; the game waits for
// them only when the first round starts, or at the end.
//
// The tidying leaves alone a .partial whose lock another session holds, this
// program's own among them (kit/player/record_folder.h), so it may run while
// the session's record is being written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "game/game.h"
#include "game/round_companion.h"
#include "record/best_run.h"
#include "record/ghost_run.h"

namespace sr {

class RecordsChores {
 public:
  // folder: the records folder (empty: no chores). tidy: close killed
  // sessions and keep `keep` records. readBest: read best.keys.
  RecordsChores(std::string folder, bool tidy, std::size_t keep, bool readBest);
  RecordsChores(const RecordsChores&) = delete;
  RecordsChores& operator=(const RecordsChores&) = delete;
  ~RecordsChores();

  // Waits until the chores are done; the best run, when there is one (read
  // now when the chores were not asked to read it).
  const std::optional<BestRun>& Best();
  void Wait();

 private:
  std::string folder_;
  bool bestRead_ = false;
  std::optional<BestRun> best_;
  std::thread thread_;
};

// The round's companion for the timer and the ghost, set up from the best
// run when the first round starts: the best time for the timer, and the
// ghost when `ghost` is on. Until then nothing waits for the best run.
class BestRunExtras final : public RoundCompanion {
 public:
  BestRunExtras(RecordsChores& chores, bool ghost, Game& game)
      : chores_(chores), ghost_(ghost), game_(game) {}

  void Step(bool firstPass) override;
  void DrawUnderPlayer(kit::Kit& kit, int imgPlayer) const override;

 private:
  RecordsChores& chores_;
  bool ghost_;
  Game& game_;
  bool ready_ = false;
  std::unique_ptr<GhostRun> ghostRun_;
};

}  // namespace sr
