// A stretch of stage x with its own open or closed ends. The stage rules
// compare the player's left edge with fixed stretches, and whether an end is
// included decides a pixel, so each end says so explicitly.
#pragma once

#include <limits>

namespace sr {

struct Span {
  float from;
  float to;
  bool fromIncluded;
  bool toIncluded;
  friend bool operator==(const Span&, const Span&) = default;

  constexpr bool Contains(float x) const {
    const bool afterFrom = fromIncluded ? x >= from : x > from;
    const bool beforeTo = toIncluded ? x <= to : x < to;
    return afterFrom && beforeTo;
  }
};

inline constexpr float kNoEnd = std::numeric_limits<float>::infinity();

constexpr Span Open(float from, float to) { return {from, to, false, false}; }
constexpr Span Closed(float from, float to) { return {from, to, true, true}; }
constexpr Span AtMost(float to) { return {-kNoEnd, to, false, true}; }
constexpr Span Below(float to) { return {-kNoEnd, to, false, false}; }
constexpr Span AtLeast(float from) { return {from, kNoEnd, true, false}; }

// Any sequence of spans: a stage's tables, or a fixed array.
template <typename Spans>
constexpr bool InAny(const Spans& spans, float x) {
  for (const Span& span : spans) {
    if (span.Contains(x)) return true;
  }
  return false;
}

}  // namespace sr
