/*
 * Turns key lines into routes and routes back into key lines. The shipped script and a best run's
 * round both become lists of runs, a count with the keys held for that many passes. A practice
 * line names its route by the hash of the route's text, so a change in how runs are split or
 * written changes that name.
 */
#include "record/practice/practice_routes.h"

#include "record/record_format.h"
#include "record/script_reader.h"

namespace sr {
namespace {

// examples/win.keys as it was when the game was built.
constexpr std::string_view kShippedRouteText =
#include "record/practice/shipped_route.inc"
    ;

constexpr std::uint64_t kPassesPerSecond = 60;

// The keys a round reads.
kit::KeySet RoundKeysOnly(KeyMask mask) {
  const kit::KeySet all = KeysOf(mask);
  kit::KeySet kept{};
  for (const Key key : {Key::Left, Key::Right, Key::Space}) {
    kept[kit::Index(key)] = all[kit::Index(key)];
  }
  return kept;
}

}  // namespace

const Route& ShippedRoute() {
  static const Route route = RouteOf(ParseKeyScript(kShippedRouteText).lines);
  return route;
}

Route RouteOf(const std::vector<ScriptLine>& lines) {
  Route route;
  for (const ScriptLine& line : lines) route.push_back({line.count, KeysOf(line.keys)});
  return route;
}

Route BestRunRoute(const std::vector<ScriptLine>& roundKeys) {
  Route route{{1, {}}};
  for (const ScriptLine& line : roundKeys) {
    const kit::KeySet keys = RoundKeysOnly(line.keys);
    // Lines of 10 and 5 passes of Right become 1 empty pass, 1 of Right with Enter and 14 of
    // Right: the first line is split 1 + 9, and the 5 join the 9.
    if (route.size() == 1) {
      kit::KeySet start = keys;
      start[kit::Index(Key::Enter)] = true;
      route.push_back({1, start});
      if (line.count > 1) route.push_back({line.count - 1, keys});
    } else if (route.back().keys == keys) {
      route.back().count += line.count;
    } else {
      route.push_back({line.count, keys});
    }
  }
  return route;
}

void AddBestRunPoints(PracticeOffer& offer, const Route& route, std::uint64_t roundPasses) {
  // A round of 601 passes gets points at 301 and 601; one of 600 gets only 301, since 600 < 600
  // fails.
  for (std::uint64_t seconds = kBestRunStepSeconds; seconds * kPassesPerSecond < roundPasses;
       seconds += kBestRunStepSeconds) {
    // The title pass, then the round's passes up to N x 60.
    offer.push_back({{PracticePlace::BestRun, seconds}, &route, 1 + seconds * kPassesPerSecond});
  }
}

std::string RouteText(const Route& route) {
  std::string text;
  for (const RouteRun& run : route) AppendKeyLine(text, run.count, MaskOf(run.keys));
  return text;
}

std::uint64_t RouteHash(const Route& route) { return Fnv1a(RouteText(route)); }

std::string PracticeLineOf(const PracticeRun& practice) {
  return PracticeLineText(practice.point.pass, RouteHash(*practice.point.route));
}

}  // namespace sr
