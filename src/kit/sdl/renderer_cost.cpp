/*
 * Averages CPU time over kPasses passes, counted from Restart.
 */
#include "kit/sdl/renderer_cost.h"

#include "base/system.h"

namespace kit {

double ProcessCpuSeconds() { return base::ProcessCpuSeconds(); }

void RendererCost::Restart(double cpuSeconds) {
  passes_ = 0;
  from_ = cpuSeconds;
}

std::optional<double> RendererCost::Shown(double cpuSeconds) {
  if (passes_ < 0 || ++passes_ < kPasses) return std::nullopt;
  passes_ = -1;
  // From 2.0 s to 2.3 s over 60 passes gives 5 ms.
  return (cpuSeconds - from_) * 1000 / kPasses;
}

}  // namespace kit
