// Timing for the window: a steady 60 passes per second (fewer when the
// player slows the game down) on absolute deadlines, whether the kit sleeps until them or presents
// wait for each refresh of the display, and a check of whether a renderer's vsync really blocks.
//
// Their decisions take the time as an argument instead of reading a clock
// (only Pace reads it, to sleep), so they can be checked without waiting in
// real time.
#pragma once

#include <chrono>
#include <cstdint>

namespace kit {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using TimePoint = Clock::time_point;

  static constexpr int kPassesPerSecond = 60;
  // The game speed, in percent: 100 is kPassesPerSecond.
  static constexpr int kFullSpeed = 100;
  // A pass that starts more than this many periods after its deadline starts
  // a new cadence rather than rushing through the missed passes back to back.
  static constexpr int kMaxLagPeriods = 3;

  // Starts a pass at now; returns the deadline of the pass after it. The
  // first call (and the first after Reanchor) starts the cadence at now.
  TimePoint Next(TimePoint now);
  // For presents that wait for the display: whether the next pass is due
  // after the picture shown at now, or the picture shows again at the next
  // refresh. A deadline less than half a refresh ahead counts as due, so each
  // pass runs at the refresh nearest its deadline and a present's timing
  // noise never moves it by a whole refresh. A due pass is started with Next.
  bool PassDue(TimePoint now, Clock::duration refresh) const;
  // The deadline Next last returned; meaningless before the first call.
  TimePoint Deadline() const { return anchor_ + Offset(passes_, passesPerSecond_); }
  // Starts a new cadence at the next pass, e.g. after the game was held.
  void Reanchor() { anchored_ = false; }
  // For presents that do not wait: sleeps until the next pass is due (never
  // spins), then starts it. Either way of waiting keeps the same deadlines,
  // so the kit may switch from one to the other between any two presents.
  void Pace();

  // The game speed from the next pass on, in percent (1 to 100; others are
  // clamped): kPassesPerSecond * percent / 100 passes a second. A change
  // starts a new cadence, so it applies from the next pass.
  void SetSpeed(int percent);
  int PassesPerSecond() const { return passesPerSecond_; }

  // Time from the anchor to the end of pass n at passesPerSecond. Whole
  // seconds are exact, so the cadence does not drift however long the game
  // runs.
  static Clock::duration Offset(std::int64_t passes, int passesPerSecond = kPassesPerSecond);
  // Passes a second at a speed in percent, at least one. The game's speeds
  // (100, 90 ... 50) give whole numbers: 60, 54 ... 30.
  static int PassesPerSecondAt(int percent);
  // One refresh of a display at this rate (Hz, more than 0).
  static Clock::duration PeriodOf(double rate);

  std::int64_t AnchorCount() const { return anchorCount_; }

 private:
  TimePoint anchor_{};
  std::int64_t passes_ = 0;
  std::int64_t anchorCount_ = 0;
  int passesPerSecond_ = kPassesPerSecond;
  bool anchored_ = false;
};

// Watches the first presents of a renderer asked for vsync. Some drivers
// accept the request and then return at once, or block at another rate than
// the display's; the mean interval tells them from a real vsync.
class VsyncProbe {
 public:
  using TimePoint = FramePacer::TimePoint;
  using Duration = FramePacer::Clock::duration;
  enum class Verdict { Pending, Real, Fake };

  // The rate the display reports, in Hz; 0 when it names none, and then any
  // interval from kShortestUnknown to kLongestUnknown counts as a refresh.
  explicit VsyncProbe(double refreshRate = 0);

  // Queued buffers let the first few presents return early even when vsync
  // works; they are not counted.
  static constexpr int kWarmUpPresents = 4;
  static constexpr int kSamples = 30;
  // An early verdict after this many samples when presents clearly do not
  // block (a mean under half a refresh), so a broken vsync does not spin the
  // kit's present loop for half a second.
  static constexpr int kEarlySamples = 8;
  // The mean may be this far off the display's period, in thousandths. Only
  // 2.2 % short: an X server on a dummy video driver reports 60 Hz and fakes
  // its vblank with a 16 ms timer, 62.5 Hz, which would show a pass twice
  // every 0.4 s. A true vsync averages within a few microseconds of
  // its period, and a dropped refresh only raises the mean.
  static constexpr int kShortPerMille = 22;
  static constexpr int kLongPerMille = 80;
  // Without a reported rate: refreshes of 500 Hz down to 24 Hz.
  static constexpr std::chrono::microseconds kShortestUnknown{2'000};
  static constexpr std::chrono::microseconds kLongestUnknown{41'700};

  Verdict AddPresent(TimePoint shownAt);
  // Forgets the samples so far (a hold would spoil the interval), keeping a
  // verdict already reached.
  void Restart();
  Verdict verdict() const { return verdict_; }
  // The mean interval the verdict was drawn from (the refresh period, once
  // the vsync proved real); zero while pending.
  Duration MeanAtVerdict() const { return meanAtVerdict_; }

 private:
  Duration shortest_;
  Duration longest_;
  Duration earlyFake_;
  Verdict verdict_ = Verdict::Pending;
  int presents_ = 0;
  int samples_ = 0;
  TimePoint last_{};
  Duration sum_{};
  Duration meanAtVerdict_{};
};

}  // namespace kit
