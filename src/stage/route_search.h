// A search for a key sequence that clears a stage, played by the stage's own
// rule steps without drawing: what it finds, the game accepts. A route found
// proves the stage winnable; none found proves nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The same search, run on from where `state` stands (an empty state starts
// it) until it has an answer (state.answer) or `afterPass`, asked after the
// round's first pass and after each pass searched, says to stop. Resumed
// with the same stage and options, it ends exactly as FindRoute does.
struct RouteSearchState;  // stage/route_search_state.h
using RouteSearchHook = std::function<bool(const RouteSearchState&)>;
void RunRouteSearch(const Stage& stage, const RouteSearchOptions& options, RouteSearchState& state,
                    const RouteSearchHook& afterPass);

// The passes searched on the calling thread so far: a game pass must never
// add to it.
std::uint64_t RouteSearchPassesOnThisThread();

}  // namespace sr
