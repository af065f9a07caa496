/*
 * Finds the least stage x from which two stages' rules can play differently. Each pair of tables
 * is reduced to the left end of the first entry they don't share, or to infinity when they are
 * equal, and the smallest result is the answer. A difference outside the listed tables gives minus
 * infinity instead, so no x counts as lying before the change.
 */
#include "stage/first_rule_change.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace sr {
namespace {

constexpr float kSame = std::numeric_limits<float>::infinity();

// The keys must name every field that tells two entries apart: the set difference below cancels
// entries that sort as equal, so a field left out would hide a change.
auto KeyOf(const Span& s) { return std::tie(s.from, s.to, s.fromIncluded, s.toIncluded); }
auto KeyOf(const Landing& l) {
  return std::tuple_cat(KeyOf(l.span), std::make_tuple(l.fromAboveOnly));
}
auto KeyOf(const HazardZone& z) { return std::tie(z.minX, z.maxX, z.minY, z.maxY); }

float LeftOf(const Span& s) { return s.from; }
float LeftOf(const Landing& l) { return l.span.from; }
float LeftOf(const HazardZone& z) { return z.minX; }

// Every table is read as "is any entry true here", so neither order nor
// repeats matter: only an entry one side has and the other lacks, from its
// left end on.
template <typename Entry>
float FirstDifference(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  if (a == b) return kSame;
  const auto less = [](const Entry& x, const Entry& y) { return KeyOf(x) < KeyOf(y); };
  std::vector<Entry> left = a;
  std::vector<Entry> right = b;
  std::sort(left.begin(), left.end(), less);
  std::sort(right.begin(), right.end(), less);
  // An edited entry leaves both its versions here: a zone whose minX goes from 640 to 608 gives
  // 640 and 608, and 608 wins.
  std::vector<Entry> apart;
  std::set_symmetric_difference(left.begin(), left.end(), right.begin(), right.end(),
                                std::back_inserter(apart), less);
  float first = kSame;
  for (const Entry& entry : apart) first = std::min(first, LeftOf(entry));
  return first;
}

float FirstDifference(float a, float b) { return a == b ? kSame : std::min(a, b); }

// A table this does not know of yet differs anywhere: from the start.
bool OnlyKnownTablesDiffer(const StageRules& x, const StageRules& y) {
  // Once the copy holds y's listed tables, any inequality left lies elsewhere. A table added here
  // also needs its own FirstDifference below, or its changes would go unseen.
  StageRules known = x;
  known.clear = y.clear;
  known.landings = y.landings;
  known.headRoom = y.headRoom;
  known.reLanding = y.reLanding;
  known.gapDrop = y.gapDrop;
  known.walkOff = y.walkOff;
  known.holes = y.holes;
  known.zones = y.zones;
  known.goalX = y.goalX;
  known.scrollEnd = y.scrollEnd;
  return known == y;
}

}  // namespace

float FirstRuleChange(const Stage& a, const Stage& b) {
  const StageRules& x = a.rules;
  const StageRules& y = b.rules;
  if (!OnlyKnownTablesDiffer(x, y)) return -kSame;
  return std::min({FirstDifference(x.clear, y.clear), FirstDifference(x.landings, y.landings),
                   FirstDifference(x.headRoom, y.headRoom),
                   FirstDifference(x.reLanding, y.reLanding), FirstDifference(x.gapDrop, y.gapDrop),
                   FirstDifference(x.walkOff, y.walkOff), FirstDifference(x.holes, y.holes),
                   FirstDifference(x.zones, y.zones), FirstDifference(x.goalX, y.goalX),
                   FirstDifference(x.scrollEnd, y.scrollEnd),
                   FirstDifference(static_cast<float>(a.Width()), static_cast<float>(b.Width()))});
}

}  // namespace sr
