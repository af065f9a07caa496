// Timing for a window whose presents do not wait for the display: a steady
// 60 passes per second on absolute deadlines, and a check of whether a
// renderer's vsync really blocks.
//
// Both classes take the time as an argument instead of reading a clock, so
// their decisions can be checked without waiting in real time.
#pragma once

#include <chrono>
#include <cstdint>

namespace kit {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using TimePoint = Clock::time_point;

  static constexpr int kPassesPerSecond = 60;
  // A pass shown more than this many periods after its deadline starts a new
  // cadence rather than rushing through the missed passes back to back.
  static constexpr int kMaxLagPeriods = 3;

  // Deadline of the next pass, given that the current one was shown at now.
  // The first call (and the first after Reanchor) starts the cadence at now.
  TimePoint Next(TimePoint now);
  // Starts a new cadence at the next present, e.g. after the game was held.
  void Reanchor() { anchored_ = false; }
  // Sleeps until the next pass is due (never spins).
  void Pace(TimePoint shownAt);

  // Time from the anchor to the end of pass n. Whole seconds are exact, so
  // the cadence does not drift however long the game runs.
  static Clock::duration Offset(std::int64_t passes);

  std::int64_t AnchorCount() const { return anchorCount_; }

 private:
  TimePoint anchor_{};
  std::int64_t passes_ = 0;
  std::int64_t anchorCount_ = 0;
  bool anchored_ = false;
};

// Watches the first presents of a renderer asked for vsync. Some drivers
// accept the request and then return at once, or block at another rate; the
// mean interval tells the two apart.
class VsyncProbe {
 public:
  using TimePoint = FramePacer::TimePoint;
  enum class Verdict { Pending, Real, Fake };

  // Queued buffers let the first few presents return early even when vsync
  // works; they are not counted.
  static constexpr int kWarmUpPresents = 4;
  static constexpr int kSamples = 30;
  // An early verdict after this many samples when presents clearly do not
  // block, so a broken vsync does not race the game for half a second.
  static constexpr int kEarlySamples = 8;
  // 16.3 ms rather than a looser bound: X servers without a real display
  // fake their vblank with a 16 ms millisecond timer, i.e. 62.5 Hz, which
  // would run the game 4 % fast. A true 60 Hz vsync averages 16.6-16.8 ms
  // over the samples (a dropped frame only raises the mean).
  static constexpr std::chrono::microseconds kMinMean{16'300};
  static constexpr std::chrono::microseconds kMaxMean{18'000};
  static constexpr std::chrono::microseconds kEarlyFakeMean{8'000};

  Verdict AddPresent(TimePoint shownAt);
  // Forgets the samples so far (a hold would spoil the interval), keeping a
  // verdict already reached.
  void Restart();
  Verdict verdict() const { return verdict_; }

 private:
  Verdict verdict_ = Verdict::Pending;
  int presents_ = 0;
  int samples_ = 0;
  TimePoint last_{};
  FramePacer::Clock::duration sum_{};
};

}  // namespace kit
