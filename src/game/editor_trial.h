// Testing a stage from the editor: a winning route the route finder finds,
// run unseen from the title up to the pass where the player's left edge
// first reaches the cursor's column, as "Practice from" runs a route. Where
// no route reaches the column, the nearest point before it: the farthest
// the route gets (from the start when there is no route at all).
#pragma once

#include <cstdint>
#include <vector>

#include "game/practice.h"
#include "stage/route_search.h"
#include "stage/stage.h"

namespace sr {

struct TrialStart {
  Route route;  // from the title, as practice routes are
  std::uint64_t pass = kRouteRoundStart;
  int column = 0;        // where the player takes over
  bool reached = false;  // the column itself was reached
};

// The route's keys for a winning key choice of each play pass from the
// round's second on (stage/route_search.h), from the title.
Route RouteFromChoices(const std::vector<RouteChoice>& choices);

// `known`, when given, is a search's answer on this very stage: the search
// (seconds on a long stage) is then not run again.
TrialStart TrialStartAt(const Stage& stage, int column, const RouteFound* known = nullptr);

}  // namespace sr
