// The routes a practice replays: the shipped winning route (examples/
// win.keys, built into the game) and the player's best run, and the points
// the menus offer on each. A practice record names its route by a hash of
// the route's key lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/practice.h"
#include "record/key_script.h"

namespace sr {

// The winning route the game ships, parsed once.
const Route& ShippedRoute();

// A route from key lines as a script holds them.
Route RouteOf(const std::vector<ScriptLine>& lines);

// The best run's winning round as a route from the title: a title pass, then
// its round, whose first pass presses Enter on the title menu instead of
// what started it there (a retry, or Enter from the menu); only the keys a
// round reads are kept (left, right, jump), so nothing in it restarts the
// round or leaves it.
Route BestRunRoute(const std::vector<ScriptLine>& roundKeys);

// A point every five seconds of the best run's round (pass N x 60 of it),
// while the round lasts.
inline constexpr std::uint64_t kBestRunStepSeconds = 5;
void AddBestRunPoints(PracticeOffer& offer, const Route& route, std::uint64_t roundPasses);

// The route's key lines as a record writes them, and their FNV-1a.
std::string RouteText(const Route& route);
std::uint64_t RouteHash(const Route& route);

// "# practice from PASS of HASH" for the practice under way.
std::string PracticeLineOf(const PracticeRun& practice);

}  // namespace sr
