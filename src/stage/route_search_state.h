// Where a route search stands between two of its passes: every state kept so
// far as a trail back to the start, the states of the last pass in full, and
// the answer once there is one. A search stopped here goes on from it
// exactly as if it had never stopped (stage/route_search.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "stage/round_state.h"
#include "stage/route_search.h"

namespace sr {

// The key choices a search tries each pass, in the order it tries them.
inline constexpr RouteChoice kRouteChoices[] = {{RouteMove::Right, false}, {RouteMove::None, false},
                                                {RouteMove::Left, false},  {RouteMove::Right, true},
                                                {RouteMove::None, true},   {RouteMove::Left, true}};

struct RouteSearchNode {
  RoundState round = kRoundStart;
  std::uint32_t parent = 0;   // index in the previous pass's kept states
  std::uint32_t changes = 0;  // fewer key changes make a script people can read
  unsigned char choice = 0;
  bool spaceWasDown = false;
};

struct RouteSearchState {
  // Per pass searched, each kept state's parent << 3 | choice; pass
  // generation g (the states after the round's pass g + 1) starts at
  // trails[passStart[g]].
  std::vector<std::uint16_t> trails;
  std::vector<std::size_t> passStart;
  // The states kept after the last pass searched.
  std::vector<RouteSearchNode> beam;
  float farthestX = kRoundStart.worldX;
  int nextPass = 2;
  std::optional<RouteFound> answer;

  bool started() const { return !passStart.empty(); }
  std::size_t generations() const { return passStart.size(); }
};

// The keys of each pass from the round's second on that lead to the state
// beam[index] of the last pass searched.
std::vector<RouteChoice> RouteToKept(const RouteSearchState& state, std::size_t index);

// The farthest x a pass run from this state can compare with the stage's
// tables: its left edge after the next pass's scroll, before any step left.
float ReachOf(const RoundState& round);

}  // namespace sr
