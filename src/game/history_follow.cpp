#include "game/history_follow.h"

#include <utility>

#include "stage/loss_spot.h"
#include "stage/stage_shelf.h"

namespace sr {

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

void FollowHistory(Game& game, Scene sceneBefore, const RoundState& roundBefore) {
  HistoryBook* const book = game.extras.history;
  if (book == nullptr) return;
  const RoundNews news = NewsOfPass(sceneBefore, roundBefore, game);
  if (!news.started && !news.cleared && !news.lost) return;
  // Only this loss's bar is ever shown, or none.
  if (news.lost) game.lossBar = nullptr;
  // A test of a stage in the editor is no round of a stage the player has.
  if (game.held.editor != nullptr && game.held.editor->testing) return;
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
