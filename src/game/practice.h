// Practice: a round started from a point of a winning route. The route's
// passes up to the point run through the normal pass function with nothing
// drawn and nothing heard, all before the first picture, so a session record
// holds them as ordinary key lines and replays from the title exactly.
// Here is what a Game holds of a practice and its loop runs; the routes and
// the points offered on them are record/practice's, the menu that lists them
// screens/practice_menu's.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit.h"
#include "screens/practice_menu.h"

namespace sr {

// Passes with the same keys held, as a key script's line has them.
struct RouteRun {
  std::uint64_t count = 0;
  kit::KeySet keys{};
};

// A winning route from the title: its first pass is on the title menu, its
// second presses Enter there and is the round's first pass.
using Route = std::vector<RouteRun>;

// The route pass that starts the round; a practice point is at least this.
inline constexpr std::uint64_t kRouteRoundStart = 2;

// One entry of the "Practice from" menu.
struct PracticePoint {
  PracticeSpot spot;
  const Route* route = nullptr;
  // The route's passes run, from its first, before the player takes over.
  std::uint64_t pass = kRouteRoundStart;
};

// The points the menus offer, in their order.
using PracticeOffer = std::vector<PracticePoint>;

// The practice under way, if any (route == nullptr: none).
struct PracticeRun {
  PracticePoint point;
  // Route passes run so far in this attempt: while fewer than point.pass,
  // the loop runs the next one unseen.
  std::uint64_t done = 0;

  bool active() const { return point.route != nullptr; }
  bool catchingUp() const { return active() && done < point.pass; }
};

// The keys the route holds in its pass n (from 1); none past its end.
kit::KeySet RouteKeys(const Route& route, std::uint64_t n);

// How many passes the route holds.
std::uint64_t RoutePasses(const Route& route);

}  // namespace sr
