// The route search kept at hand while a stage is edited: told of each
// change, it keeps every pass it searched whose states never came as far as
// the first changed table entry (stage/first_rule_change.h) and searches on
// from there, so an edit near the end of a long stage costs only the passes
// after it. What it finds is what a fresh search of the stage as it stands
// finds, pass for pass.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "stage/route_search.h"
#include "stage/stage.h"

namespace sr {

class ResumableRouteSearch {
 public:
  explicit ResumableRouteSearch(Stage stage, RouteSearchOptions options = {});

  // The stage as it stands now; the answer, if any, goes unless the rules
  // are the same.
  void ChangeStage(Stage stage);
  // Searches on until there is an answer or `goOn`, asked after every pass,
  // says to stop.
  const std::optional<RouteFound>& Run(const std::function<bool()>& goOn = {});

  const std::optional<RouteFound>& answer() const { return state_.answer; }
  // The keys to the farthest state the search holds: its winning route once
  // it has one, before that the way to the front of the last pass searched.
  std::vector<RouteChoice> LeaderRoute() const;
  const Stage& stage() const { return stage_; }
  const RouteSearchState& state() const { return state_; }

 private:
  // What a later edit goes back to: the whole of one pass's states.
  struct Checkpoint {
    std::size_t generation = 0;
    std::vector<RouteSearchNode> beam;
    float farthestX = 0.0f;
  };

  void NotePass();
  void GoBackTo(const Checkpoint& checkpoint);

  Stage stage_;
  RouteSearchOptions options_;
  RouteSearchState state_;
  std::vector<Checkpoint> checkpoints_;
  // Per generation searched: the farthest x that any pass up to and
  // including the one that made it compared with the stage's tables.
  std::vector<float> comparedUpTo_;
  // The farthest x the pass after the last generation can compare.
  float nextReach_ = 0.0f;
};

}  // namespace sr
