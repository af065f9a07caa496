#include "stage/route_search_state.h"

#include <algorithm>

namespace sr {

std::vector<RouteChoice> RouteToKept(const RouteSearchState& state, std::size_t index) {
  std::vector<RouteChoice> route;
  std::size_t at = index;
  for (std::size_t gen = state.passStart.size(); gen-- > 0;) {
    const std::uint16_t step = state.trails[state.passStart[gen] + at];
    route.push_back(kRouteChoices[step & 7]);
    at = step >> 3;
  }
  // The root's own entry is the first pass, which the script holds apart.
  if (!route.empty()) route.pop_back();
  std::reverse(route.begin(), route.end());
  return route;
}

float ReachOf(const RoundState& round) {
  return std::max(round.worldX, round.screenX - round.scrollX);
}

}  // namespace sr
