/*
 * Averages CPU time over a run of passes: Restart notes the starting reading, Shown counts passes
 * and reports once. Both must be given readings of the same clock, since only the difference
 * counts.
 */
#include "kit/sdl/renderer_cost.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace kit {

double ProcessCpuSeconds() {
#ifdef _WIN32
  // There clock() counts wall time.
  FILETIME created, ended, kernel, user;
  if (GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user) == 0) return 0;
  const auto hundredNanos = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime);
  };
  return (hundredNanos(kernel) + hundredNanos(user)) / 1e7;
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

void RendererCost::Restart(double cpuSeconds) {
  passes_ = 0;
  from_ = cpuSeconds;
}

std::optional<double> RendererCost::Shown(double cpuSeconds) {
  // Testing for -1 first keeps an idle counter idle. 1.2 seconds over 60 passes gives 20 ms.
  if (passes_ < 0 || ++passes_ < kPasses) return std::nullopt;
  passes_ = -1;
  return (cpuSeconds - from_) * 1000 / kPasses;
}

}  // namespace kit
