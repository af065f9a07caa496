#include "kit/frame_pacer.h"

#include <thread>

namespace kit {

FramePacer::Clock::duration FramePacer::Offset(std::int64_t passes) {
  // Computed from the pass count each time instead of adding a rounded
  // period, so rounding never accumulates.
  const std::chrono::nanoseconds exact{passes * 1'000'000'000 / kPassesPerSecond};
  return std::chrono::duration_cast<Clock::duration>(exact);
}

FramePacer::TimePoint FramePacer::Next(TimePoint now) {
  if (!anchored_) {
    anchor_ = now;
    passes_ = 0;
    anchored_ = true;
    ++anchorCount_;
  }
  // How late the pass just shown is against its own deadline.
  const TimePoint due = anchor_ + Offset(passes_);
  if (now - due > Offset(kMaxLagPeriods)) {
    anchor_ = now;
    passes_ = 0;
    ++anchorCount_;
  }
  ++passes_;
  return anchor_ + Offset(passes_);
}

void FramePacer::Pace(TimePoint shownAt) { std::this_thread::sleep_until(Next(shownAt)); }

VsyncProbe::Verdict VsyncProbe::AddPresent(TimePoint shownAt) {
  if (verdict_ != Verdict::Pending) return verdict_;
  ++presents_;
  const TimePoint previous = last_;
  last_ = shownAt;
  if (presents_ <= kWarmUpPresents) return verdict_;

  sum_ += shownAt - previous;
  ++samples_;
  if (samples_ >= kEarlySamples && sum_ < kEarlyFakeMean * samples_) {
    verdict_ = Verdict::Fake;
  } else if (samples_ >= kSamples) {
    const auto mean = sum_ / samples_;
    verdict_ = (mean >= kMinMean && mean <= kMaxMean) ? Verdict::Real : Verdict::Fake;
  }
  return verdict_;
}

void VsyncProbe::Restart() {
  presents_ = 0;
  samples_ = 0;
  sum_ = {};
}

}  // namespace kit
