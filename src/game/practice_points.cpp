/*
 * Finds the passes of a route from which practice can begin, by playing the route again unseen.
 * FindRoutePlaces feeds its keys to the normal play pass and notes when certain places are first
 * reached; RoutePoints turns the places found into the offer, a pass of 0 meaning not found.
 */
#include "game/practice_points.h"

#include <vector>

#include "game/route_kit.h"
#include "stage/play_pass.h"
#include "stage/shipped_stage.h"

namespace sr {
namespace {

// Never earlier than the round's start; comparing first also keeps the unsigned subtraction from
// wrapping.
std::uint64_t Before(std::uint64_t pass) {
  return pass > kRouteRoundStart + kPracticeLead ? pass - kPracticeLead : kRouteRoundStart;
}

}  // namespace

RoutePlaces FindRoutePlaces(const Route& route) {
  // Practice routes are the shipped stage's.
  const Stage& stage = ShippedStage();
  RoutePlaces places;
  RoundState round;
  Input input;
  Scene scene = Scene::Playing;
  std::uint64_t lastJump = 0;
  const std::uint64_t passes = RoutePasses(route);
  for (std::uint64_t pass = 1; pass <= passes && scene == Scene::Playing; ++pass) {
    RouteKit keys(nullptr, RouteKeys(route, pass), false);
    // Done in the title's pass too, so a key held since then does not count as newly pressed in
    // pass 2.
    UpdateKeyHold(keys, input);
    if (pass < kRouteRoundStart) continue;  // the title menu's
    const PlayPassResult result = RunPlayPass(stage, round, input, scene);
    // Where the hero overlaps a platform's length.
    const std::vector<Span>& stretches = stage.rules.headRoom;
    if (places.platform1 == 0 && stretches.size() > 0 && stretches[0].Contains(round.worldX)) {
      places.platform1 = Before(pass);
    }
    if (places.platform2 == 0 && stretches.size() > 1 && stretches[1].Contains(round.worldX)) {
      places.platform2 = Before(pass);
    }
    if (result.jumped) lastJump = pass;
    // With the last jump in pass 900 this is 899, so the jump itself is the player's to make.
    if (scene == Scene::Cleared && lastJump > kRouteRoundStart) places.finalStretch = lastJump - 1;
  }
  return places;
}

// The points keep the route's address, so the route must outlive the offer.
PracticeOffer RoutePoints(const Route& route) {
  const RoutePlaces places = FindRoutePlaces(route);
  // clang-format off
  const struct { PracticePlace place; std::uint64_t pass; } rows[] = {
    {PracticePlace::Start,        places.start},
    {PracticePlace::Platform1,    places.platform1},
    {PracticePlace::Platform2,    places.platform2},
    {PracticePlace::FinalStretch, places.finalStretch},
  };
  // clang-format on
  PracticeOffer offer;
  for (const auto& row : rows) {
    if (row.pass != 0) offer.push_back({{row.place, 0}, &route, row.pass});
  }
  return offer;
}

}  // namespace sr
