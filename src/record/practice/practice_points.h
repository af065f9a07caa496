// The places of the stage a practice starts from, found on a winning route
// by playing its round with the stage's own rules: the start, a few passes
// before the hero first reaches the stretch of each platform (where it
// overlaps the platform, on it or under it: the shipped route runs beneath
// both), and the pass before its last jump, the one to the goal (the hero
// on the ground past the last hole).
#pragma once

#include <cstdint>

#include "game/practice.h"

namespace sr {

// How many passes before reaching a platform its point lies: time to get
// ready for it.
inline constexpr std::uint64_t kPracticeLead = 30;

// Route passes from the title (as PracticePoint::pass); 0 where the route
// never gets there.
struct RoutePlaces {
  std::uint64_t start = kRouteRoundStart;
  std::uint64_t platform1 = 0;
  std::uint64_t platform2 = 0;
  std::uint64_t finalStretch = 0;
};

RoutePlaces FindRoutePlaces(const Route& route);

// The four points of a winning route, for the menus, in order; places the
// route never reaches are left out.
PracticeOffer RoutePoints(const Route& route);

}  // namespace sr
