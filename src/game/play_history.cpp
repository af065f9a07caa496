/*
 * Keeps each stage's counts and recent losses in two maps, one from the records and one from this
 * session, and merges them on request. One mutex guards both, since the records may arrive on
 * another thread.
 */
#include "game/play_history.h"

#include <utility>

namespace sr {

void StageHistory::AddLoss(float x) {
  losses.push_back(x);
  if (losses.size() > kLossesKept) losses.pop_front();
}

void StageHistory::Append(const StageHistory& later) {
  attempts += later.attempts;
  clears += later.clears;
  // Goes through AddLoss to keep the cap: 80 losses followed by 30 leave the newest 70 of the
  // first and all 30.
  for (const float x : later.losses) AddLoss(x);
}

void AddNews(StageHistory& history, const RoundNews& news, bool practice) {
  if (!practice) {
    if (news.started) ++history.attempts;
    if (news.cleared) ++history.clears;
  }
  if (news.lost) history.AddLoss(news.lostAt);
}

void HistoryBook::TakeRecords(PlayHistory records) {
  const std::lock_guard<std::mutex> lock(mutex_);
  records_ = std::move(records);
  recordsRead_ = true;
}

bool HistoryBook::RecordsRead() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return recordsRead_;
}

std::shared_ptr<const LossBarPicture> HistoryBook::Note(const std::string& hash, const Stage& stage,
                                                        const RoundNews& news, bool practice) {
  std::shared_ptr<LossBarPicture> picture;
  if (news.lost) {
    picture = std::make_shared<LossBarPicture>();
    picture->stageWidth = stage.Width();
    picture->goalX = stage.rules.goalX;
    picture->reached = news.lostAt;
    // Read before this pass's news goes in, so the new loss is not among the earlier ones; Of
    // locks mutex_ itself and must not be called with the lock below held.
    picture->earlier = Of(hash).losses;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  AddNews(session_[hash], news, practice);
  return picture;
}

StageHistory HistoryBook::Of(std::string_view hash) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  StageHistory both;
  if (const auto records = records_.find(hash); records != records_.end()) {
    both.Append(records->second);
  }
  if (const auto session = session_.find(hash); session != session_.end()) {
    both.Append(session->second);
  }
  return both;
}

}  // namespace sr
