/*
 * Rules out pacing by the display step by step, so the probe's verdict counts only where vsync
 * could serve at all.
 */
#include "kit/pacing_choice.h"

namespace kit {

// The margin lets in 59.94 Hz displays, which may be reported as 59.
bool VsyncWorthAsking(int refreshRate) { return refreshRate >= 59 && refreshRate <= 61; }

Pacing ChoosePacing(const PacingFacts& facts) {
  if (facts.offscreen) return Pacing::None;
  if (!VsyncWorthAsking(facts.refreshRate) || facts.softwareRenderer || !facts.rendererVsync) {
    return Pacing::Timed;
  }
  switch (facts.probe) {
    case VsyncProbe::Verdict::Pending:
      return Pacing::ProbingVsync;
    case VsyncProbe::Verdict::Real:
      return Pacing::Vsync;
    case VsyncProbe::Verdict::Fake:
      break;
  }
  return Pacing::Timed;
}

}  // namespace kit
