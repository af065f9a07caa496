// Testing a stage from the editor: a route the route finder found (its
// winning route, or the way to the farthest state it knows so far), run
// unseen from the title up to the pass where the player, standing, first
// has its left edge in the cursor's column, as "Practice from" runs a
// route. Where the route does not stand there, the nearest point before
// it: the farthest the route stands short of the column's right end (from
// the start when there is no route).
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
// (seconds on a long stage) is then not run again. Without it the search
// runs here: for tools, never in a game pass.
TrialStart TrialStartAt(const Stage& stage, int column, const RouteFound* known = nullptr);

// Where `route` (keys from the round's second pass on, as a search gives
// them; any route, winning or not) played on the stage first stands in the
// column, or the farthest it stands before it. No search runs: a pass
// calls it.
TrialStart TrialStartOnRoute(const Stage& stage, int column, const std::vector<RouteChoice>& route);

}  // namespace sr
