/*
 * FramePacer sets deadlines for passes by counting them from an anchor time; Pace sleeps until the
 * deadline, while PassDue lets a caller driven by display refreshes ask whether to run one.
 * VsyncProbe averages the time between presents to judge whether they really follow the display's
 * refresh.
 */
#include "kit/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace kit {

FramePacer::Clock::duration FramePacer::Offset(std::int64_t passes, int passesPerSecond) {
  // Computed from the pass count each time instead of adding a rounded
  // period, so rounding never accumulates.
  const std::chrono::nanoseconds exact{passes * 1'000'000'000 / passesPerSecond};
  // At 60 passes per second, pass 1 falls at 16,666,666 ns and pass 3 at exactly 50,000,000, not
  // 49,999,998.
  return std::chrono::duration_cast<Clock::duration>(exact);
}

int FramePacer::PassesPerSecondAt(int percent) {
  // Integer division can round a low speed down to 0, and Offset divides by this rate.
  return std::max(1, kPassesPerSecond * std::clamp(percent, 1, kFullSpeed) / kFullSpeed);
}

void FramePacer::SetSpeed(int percent) {
  const int rate = PassesPerSecondAt(percent);
  if (rate == passesPerSecond_) return;
  passesPerSecond_ = rate;
  Reanchor();
}

FramePacer::TimePoint FramePacer::Next(TimePoint now) {
  if (!anchored_) {
    anchor_ = now;
    passes_ = 0;
    anchored_ = true;
    ++anchorCount_;
  }
  // How late this pass starts against its own deadline.
  const TimePoint due = anchor_ + Offset(passes_, passesPerSecond_);
  // A smaller lag keeps the anchor, so later passes catch up; a larger one is dropped by starting
  // the count again from now.
  if (now - due > Offset(kMaxLagPeriods, passesPerSecond_)) {
    anchor_ = now;
    passes_ = 0;
    ++anchorCount_;
  }
  ++passes_;
  return anchor_ + Offset(passes_, passesPerSecond_);
}

bool FramePacer::PassDue(TimePoint now, Clock::duration refresh) const {
  // Half a refresh of slack picks the refresh nearest the deadline: with 16 ms refreshes, a pass
  // is due from 8 ms before it.
  return !anchored_ || now >= Deadline() - refresh / 2;
}

void FramePacer::Pace() {
  if (anchored_) std::this_thread::sleep_until(Deadline());
  Next(Clock::now());
}

FramePacer::Clock::duration FramePacer::PeriodOf(double rate) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

VsyncProbe::VsyncProbe(double refreshRate) {
  if (refreshRate > 0) {
    const Duration period = FramePacer::PeriodOf(refreshRate);
    shortest_ = period - period * kShortPerMille / 1000;
    longest_ = period + period * kLongPerMille / 1000;
    earlyFake_ = period / 2;
  } else {
    shortest_ = kShortestUnknown;
    longest_ = kLongestUnknown;
    earlyFake_ = kShortestUnknown;
  }
}

VsyncProbe::Verdict VsyncProbe::AddPresent(TimePoint shownAt) {
  if (verdict_ != Verdict::Pending) return verdict_;
  ++presents_;
  const TimePoint previous = last_;
  last_ = shownAt;
  if (presents_ <= kWarmUpPresents) return verdict_;

  sum_ += shownAt - previous;
  ++samples_;
  const Duration mean = sum_ / samples_;
  // Presents far too quick for the display settle the matter early, without waiting for kSamples.
  if (samples_ >= kEarlySamples && mean < earlyFake_) {
    verdict_ = Verdict::Fake;
  } else if (samples_ >= kSamples) {
    verdict_ = (mean >= shortest_ && mean <= longest_) ? Verdict::Real : Verdict::Fake;
  }
  if (verdict_ != Verdict::Pending) meanAtVerdict_ = mean;
  return verdict_;
}

// Starts the warm-up and the average again, but a verdict already reached stands.
void VsyncProbe::Restart() {
  presents_ = 0;
  samples_ = 0;
  sum_ = {};
}

}  // namespace kit
