#include "game/play_history.h"

#include <utility>

#include "game/game.h"
#include "stage/loss_spot.h"
#include "stage/stage_shelf.h"

namespace sr {

void StageHistory::AddLoss(float x) {
  losses.push_back(x);
  if (losses.size() > kLossesKept) losses.pop_front();
}

void StageHistory::Append(const StageHistory& later) {
  attempts += later.attempts;
  clears += later.clears;
  for (const float x : later.losses) AddLoss(x);
}

RoundNews NewsOfPass(Scene sceneBefore, const RoundState& roundBefore, const Game& after) {
  RoundNews news;
  const bool roundEnds = after.scene == Scene::Cleared || after.scene == Scene::GameOver;
  // The play block ran in this pass: it was in play, or the title started it.
  const bool played = sceneBefore == Scene::Playing ||
                      (sceneBefore == Scene::Menu && (after.scene == Scene::Playing || roundEnds));
  if (!played) return news;
  news.started = after.roundPasses == 1;
  news.cleared = after.scene == Scene::Cleared;
  news.lost = after.scene == Scene::GameOver;
  if (news.lost) {
    // Retry pressed in play starts the round afresh before its steps run.
    const bool retried = sceneBefore == Scene::Playing && Pressed(after.input, Key::Retry);
    const RoundState start = retried ? RoundState{} : roundBefore;
    news.lostAt = MovedRound(*after.stage, start, after.input).worldX;
  }
  return news;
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

std::shared_ptr<const LossBarPicture> HistoryBook::Note(const std::string& hash,
                                                        const Stage& stage, const RoundNews& news,
                                                        bool practice) {
  std::shared_ptr<LossBarPicture> picture;
  if (news.lost) {
    picture = std::make_shared<LossBarPicture>();
    picture->stageWidth = stage.Width();
    picture->goalX = stage.rules.goalX;
    picture->reached = news.lostAt;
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

void FollowHistory(Game& game, Scene sceneBefore, const RoundState& roundBefore) {
  HistoryBook* const book = game.extras.history;
  if (book == nullptr) return;
  // A test of a stage in the editor is no round of a stage the player has.
  if (game.held.editor != nullptr && game.held.editor->testing) return;
  const RoundNews news = NewsOfPass(sceneBefore, roundBefore, game);
  if (!news.started && !news.cleared && !news.lost) return;
  const ShelfStage* const entry = KnownStages().EntryOf(*game.stage);
  if (entry == nullptr) return;
  if (auto picture = book->Note(entry->hash, *game.stage, news, game.practice.active())) {
    game.lossBar = std::move(picture);
  }
}

bool ShowsLossBar(const Game& game) {
  switch (game.extras.settings.lossBar) {
    case LossBarShown::Always:
      return true;
    case LossBarShown::NewStages:
      return !IsBuiltInStage(*game.stage);
    case LossBarShown::Off:
      break;
  }
  return false;
}

}  // namespace sr
