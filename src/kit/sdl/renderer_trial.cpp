/*
 * Runs one trial per window size: the first cost is held while the other drawer is asked for, the
 * second is compared with it, and the winner is stored for later visits.
 */
#include "kit/sdl/renderer_trial.h"

namespace kit {
namespace {

Drawer Other(Drawer drawer) { return drawer == Drawer::Gpu ? Drawer::Software : Drawer::Gpu; }

bool Beats(const DrawerCost& a, const DrawerCost& b) {
  // Against 10 ms with real vsync, software wins at 7.9 ms but not at 8.
  if (a.drawer == Drawer::Software && b.vsyncReal) return a.ms < b.ms * kVsyncWorth;
  if (b.drawer == Drawer::Software && a.vsyncReal) return !(b.ms < a.ms * kVsyncWorth);
  return a.ms <= b.ms;
}

}  // namespace

RendererTrial::Step RendererTrial::Measured(int width, int height, const DrawerCost& cost) {
  const Size size{width, height};
  Step step;
  if (const auto found = found_.find(size); found != found_.end()) {
    if (found->second != cost.drawer) step.switchTo = found->second;
    return step;
  }
  // A new size, or the same drawer measured twice, starts the trial over, so only different
  // drawers at one size are compared.
  if (!first_ || first_->first != size || first_->second.drawer == cost.drawer) {
    first_.emplace(size, cost);
    step.switchTo = Other(cost.drawer);
    return step;
  }
  const DrawerCost earlier = first_->second;
  first_.reset();
  const bool keepEarlier = Beats(earlier, cost);
  const TrialVerdict verdict{keepEarlier ? earlier : cost, keepEarlier ? cost : earlier};
  found_[size] = verdict.chosen.drawer;
  // The later drawer is already in use, so only the earlier one's win needs a switch.
  if (keepEarlier) step.switchTo = earlier.drawer;
  step.verdict = verdict;
  return step;
}

void RendererTrial::Unavailable(int width, int height, Drawer kept) {
  found_[{width, height}] = kept;
  first_.reset();
}

}  // namespace kit
