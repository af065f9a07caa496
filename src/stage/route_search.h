// A search for a key sequence that clears a stage, played by the stage's own
// rule steps without drawing: what it finds, the game accepts. A route found
// proves the stage winnable; none found proves nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stage/round_state.h"
#include "stage/stage.h"

namespace sr {

enum class RouteMove : unsigned char { None, Left, Right };

struct RouteChoice {
  RouteMove move = RouteMove::None;
  bool space = false;
  friend bool operator==(const RouteChoice&, const RouteChoice&) = default;
};

struct RouteSearchOptions {
  // States kept each pass, at most 8191.
  std::size_t beamWidth = 400;
  // Never sink into a hole (a player who sinks a little and walks out of
  // the hole sideways runs on below the ground, under every spike).
  bool stayAbove = false;
};

struct RouteFound {
  // The keys of each play pass from the round's second on (the first runs
  // in the title's pass that pressed Enter, with no key held); empty when
  // none was found.
  std::vector<RouteChoice> route;
  int passes = 0;   // play passes of the winning round, the first included
  std::string why;  // when none was found
  // The farthest left edge any state searched reached alive.
  float farthestX = 0.0f;
};

RouteFound FindRoute(const Stage& stage, const RouteSearchOptions& options);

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

// Where a search stands between two of its passes: every state kept so far
// as a trail back to the start, the states of the last pass in full, and
// the answer once there is one. A search stopped there goes on from it
// exactly as if it had never stopped.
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

// The same search, run on from where `state` stands (an empty state starts
// it) until it has an answer (state.answer) or `afterPass`, asked after the
// round's first pass and after each pass searched, says to stop. Resumed
// with the same stage and options, it ends exactly as FindRoute does.
using RouteSearchHook = std::function<bool(const RouteSearchState&)>;
void RunRouteSearch(const Stage& stage, const RouteSearchOptions& options, RouteSearchState& state,
                    const RouteSearchHook& afterPass);

// The passes searched on the calling thread so far: a game pass must never
// add to it.
std::uint64_t RouteSearchPassesOnThisThread();

}  // namespace sr
