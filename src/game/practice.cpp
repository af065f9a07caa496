/*
 * Looks up single passes, and their total, in a route's list of runs.
 */
#include "game/practice.h"

namespace sr {

kit::KeySet RouteKeys(const Route& route, std::uint64_t n) {
  for (const RouteRun& run : route) {
    if (n <= run.count) return run.keys;
    // With runs of 2 and 3, pass 4 becomes pass 2 of the second.
    n -= run.count;
  }
  return {};
}

std::uint64_t RoutePasses(const Route& route) {
  std::uint64_t passes = 0;
  for (const RouteRun& run : route) passes += run.count;
  return passes;
}

}  // namespace sr
