#include "main/records_chores.h"

#include <utility>

#include "main/log_line.h"
#include "record/records_folder.h"

namespace sr {

RecordsChores::RecordsChores(std::string folder, bool tidy, std::size_t keep, bool readBest)
    : folder_(std::move(folder)), bestRead_(readBest) {
  if (folder_.empty() || !(tidy || readBest)) return;
  thread_ = std::thread([this, tidy, keep, readBest] {
    if (tidy) {
      const std::string problems = TidyRecordsFolder(folder_, keep);
      if (!problems.empty()) Log(problems.substr(0, problems.size() - 1));
    }
    if (readBest) best_ = LoadBestRun(folder_, Log);
  });
}

RecordsChores::~RecordsChores() { Wait(); }

void RecordsChores::Wait() {
  if (thread_.joinable()) thread_.join();
}

const std::optional<BestRun>& RecordsChores::Best() {
  Wait();
  if (!bestRead_ && !folder_.empty()) best_ = LoadBestRun(folder_, Log);
  bestRead_ = true;
  return best_;
}

void BestRunExtras::Step(bool firstPass) {
  if (!ready_) {
    ready_ = true;
    if (const std::optional<BestRun>& best = chores_.Best()) {
      game_.extras.bestTime = best->round.time;
      if (ghost_) ghostRun_ = std::make_unique<GhostRun>(best->roundKeys, best->round);
    }
  }
  if (ghostRun_) ghostRun_->Step(firstPass);
}

void BestRunExtras::DrawUnderPlayer(kit::Kit& kit, int imgPlayer) const {
  if (ghostRun_) ghostRun_->DrawUnderPlayer(kit, imgPlayer);
}

}  // namespace sr
