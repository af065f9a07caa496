#include "stage/resumable_route_search.h"

#include <algorithm>
#include <utility>

#include "stage/first_rule_change.h"

namespace sr {
namespace {

// Passes between two checkpoints: an edit searches at most these again
// before the passes it changed.
constexpr std::size_t kCheckpointEvery = 128;
// Slack on the pixel every pass is known to stay within.
constexpr float kMargin = 32.0f;

}  // namespace

ResumableRouteSearch::ResumableRouteSearch(Stage stage, RouteSearchOptions options)
    : stage_(std::move(stage)), options_(options) {}

void ResumableRouteSearch::ChangeStage(Stage stage) {
  const float change = FirstRuleChange(stage_, stage);
  stage_ = std::move(stage);
  if (!(change < kNoEnd)) return;  // the same rules: everything holds
  state_.answer.reset();
  // The generations that passes comparing only x below the change made.
  const auto valid =
      static_cast<std::size_t>(std::find_if(comparedUpTo_.begin(), comparedUpTo_.end(),
                                            [change](float x) { return !(x + kMargin < change); }) -
                               comparedUpTo_.begin());
  // Every pass kept holds: the search goes on from the last one.
  if (valid == comparedUpTo_.size()) return;
  while (!checkpoints_.empty() && checkpoints_.back().generation >= valid) checkpoints_.pop_back();
  if (checkpoints_.empty()) {
    state_ = RouteSearchState{};
    comparedUpTo_.clear();
    return;
  }
  GoBackTo(checkpoints_.back());
}

void ResumableRouteSearch::GoBackTo(const Checkpoint& checkpoint) {
  const std::size_t generation = checkpoint.generation;
  state_.passStart.resize(generation + 1);
  state_.trails.resize(state_.passStart[generation] + checkpoint.beam.size());
  state_.beam = checkpoint.beam;
  state_.farthestX = checkpoint.farthestX;
  state_.nextPass = static_cast<int>(generation) + 2;
  comparedUpTo_.resize(generation + 1);
  nextReach_ = comparedUpTo_.back();
  for (const RouteSearchNode& node : state_.beam)
    nextReach_ = std::max(nextReach_, ReachOf(node.round));
}

void ResumableRouteSearch::NotePass() {
  const std::size_t generation = state_.generations() - 1;
  // The round's first pass starts from the round's start; every later one
  // from the states of the generation before.
  const float compared = generation == 0 ? ReachOf(kRoundStart) : nextReach_;
  comparedUpTo_.push_back(generation == 0 ? compared : std::max(comparedUpTo_.back(), compared));
  nextReach_ = comparedUpTo_.back();
  for (const RouteSearchNode& node : state_.beam)
    nextReach_ = std::max(nextReach_, ReachOf(node.round));
  if (generation % kCheckpointEvery == 0) {
    checkpoints_.push_back({generation, state_.beam, state_.farthestX});
  }
}

const std::optional<RouteFound>& ResumableRouteSearch::Run(const std::function<bool()>& goOn) {
  RunRouteSearch(stage_, options_, state_, [&](const RouteSearchState&) {
    NotePass();
    return !goOn || goOn();
  });
  return state_.answer;
}

std::vector<RouteChoice> ResumableRouteSearch::LeaderRoute() const {
  if (state_.answer && !state_.answer->route.empty()) return state_.answer->route;
  if (state_.beam.empty()) return {};
  return RouteToKept(state_, 0);
}

}  // namespace sr
