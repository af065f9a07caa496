// Pacing 60 passes a second (fewer at a slower game speed): the pacer's deadlines, on a timer and
// on displays whose presents wait for each refresh, and the probe that tells a real vsync from a
// fake one.
#include "kit/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

namespace {

using namespace std::chrono_literals;

using TimePoint = kit::FramePacer::TimePoint;
const TimePoint kStart = TimePoint{} + 1000s;

TEST(FramePacer, OnTimePassesKeepAnExactSixtyPerSecond) {
  kit::FramePacer pacer;
  TimePoint now = kStart;
  TimePoint previous = kStart;
  for (int pass = 1; pass <= 600; ++pass) {
    const TimePoint deadline = pacer.Next(now);
    const auto step = deadline - previous;
    ASSERT_TRUE(step == 16'666'666ns || step == 16'666'667ns) << "pass " << pass;
    if (pass % 60 == 0) {
      ASSERT_EQ(deadline - kStart, std::chrono::seconds(pass / 60));
    }
    previous = deadline;
    now = deadline + 200us;  // shown a little after each deadline, as sleeping does
  }
  EXPECT_EQ(pacer.AnchorCount(), 1);
}

TEST(FramePacer, LatePassesCatchUpUnlessFarBehind) {
  struct Case {
    const char* name;
    std::chrono::nanoseconds late;  // how late the second pass is shown
    bool reanchors;
  };
  const Case cases[] = {
      {"slightly late", 5ms, false},
      {"two passes late", kit::FramePacer::Offset(2), false},
      {"three passes late", kit::FramePacer::Offset(3), false},
      {"more than three passes late", kit::FramePacer::Offset(3) + 1ms, true},
      {"after a long stall", 2s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::FramePacer pacer;
    const TimePoint firstDeadline = pacer.Next(kStart);
    const TimePoint shown = firstDeadline + c.late;
    const TimePoint next = pacer.Next(shown);
    if (c.reanchors) {
      EXPECT_EQ(next, shown + kit::FramePacer::Offset(1));
      EXPECT_EQ(pacer.AnchorCount(), 2);
    } else {
      EXPECT_EQ(next, kStart + kit::FramePacer::Offset(2));  // stays on the grid
      EXPECT_EQ(pacer.AnchorCount(), 1);
    }
  }
}

TEST(FramePacer, EachGameSpeedKeepsItsOwnExactRate) {
  struct Case {
    int percent;
    int perSecond;
  };
  // The player's speeds, and values outside them as the kit clamps them.
  const Case cases[] = {{100, 60}, {90, 54},  {80, 48}, {70, 42}, {60, 36},
                        {50, 30},  {150, 60}, {0, 1},   {-5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(kit::FramePacer::PassesPerSecondAt(c.percent), c.perSecond);
    kit::FramePacer pacer;
    pacer.SetSpeed(c.percent);
    EXPECT_EQ(pacer.PassesPerSecond(), c.perSecond);
    TimePoint now = kStart;
    TimePoint previous = kStart;
    const auto period = std::chrono::nanoseconds(1s) / c.perSecond;
    for (int pass = 1; pass <= 3 * c.perSecond; ++pass) {
      const TimePoint deadline = pacer.Next(now);
      const auto step = deadline - previous;
      ASSERT_TRUE(step == period || step == period + 1ns) << "pass " << pass;
      if (pass % c.perSecond == 0) {
        ASSERT_EQ(deadline - kStart, std::chrono::seconds(pass / c.perSecond));
      }
      previous = deadline;
      now = deadline + 200us;
    }
    EXPECT_EQ(pacer.AnchorCount(), 1);
  }
}

TEST(FramePacer, ASpeedChangeStartsANewCadenceAtTheNextPass) {
  kit::FramePacer pacer;
  TimePoint now = kStart;
  for (int i = 0; i < 10; ++i) now = pacer.Next(now);
  pacer.SetSpeed(100);  // no change: the cadence goes on
  EXPECT_EQ(pacer.Next(now), kStart + kit::FramePacer::Offset(11));
  now = kStart + kit::FramePacer::Offset(11);
  pacer.SetSpeed(70);
  EXPECT_EQ(pacer.Next(now), now + kit::FramePacer::Offset(1, 42));
  EXPECT_EQ(pacer.Next(now + kit::FramePacer::Offset(1, 42)), now + kit::FramePacer::Offset(2, 42));
  EXPECT_EQ(pacer.AnchorCount(), 2);
  // Far behind at the slower rate is more than three of its longer periods.
  const TimePoint late = now + kit::FramePacer::Offset(2, 42) + kit::FramePacer::Offset(3, 42);
  EXPECT_EQ(pacer.Next(late), now + kit::FramePacer::Offset(3, 42));
  EXPECT_EQ(pacer.AnchorCount(), 2);
}

TEST(FramePacer, ReanchorStartsFromTheNextPresent) {
  kit::FramePacer pacer;
  TimePoint now = kStart;
  for (int i = 0; i < 10; ++i) now = pacer.Next(now);
  pacer.Reanchor();
  const TimePoint resumed = now + 5s;  // e.g. after the window was held
  EXPECT_EQ(pacer.Next(resumed), resumed + kit::FramePacer::Offset(1));
  EXPECT_EQ(pacer.Next(resumed + kit::FramePacer::Offset(1)), resumed + kit::FramePacer::Offset(2));
}

// What the window's present loop does on a display whose presents wait for
// each refresh: present, start a pass if one is due, else present again.
struct VsyncRun {
  int passes = 0;
  // How many refreshes showed each pass's picture (the pass spanning a stall
  // left out).
  int fewestShows = INT_MAX;
  int mostShows = 0;
  std::int64_t anchors = 0;
};

// `refreshes` refreshes at `hz`, with no present for `stall` before refresh
// `stallAt` (a suspended laptop, a dragged window). Each present returns up
// to 0.3 ms after its refresh, as a woken thread does.
VsyncRun RunOnVsync(double hz, int refreshes, int stallAt = -1, std::chrono::nanoseconds stall = {},
                    int speed = 100) {
  kit::FramePacer pacer;
  pacer.SetSpeed(speed);
  const auto refresh = kit::FramePacer::PeriodOf(hz);
  VsyncRun run;
  int shows = 0;
  std::uint32_t noise = 12345;
  std::chrono::nanoseconds stalled{};
  for (int k = 0; k < refreshes; ++k) {
    if (k == stallAt) stalled = stall;
    noise = noise * 1664525u + 1013904223u;
    const std::chrono::microseconds wobble{(noise >> 16) % 300};
    const auto sinceStart =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(k / hz));
    const TimePoint shown = kStart + sinceStart + stalled + wobble;
    ++shows;
    if (!pacer.PassDue(shown, refresh)) continue;
    pacer.Next(shown);
    if (run.passes > 0 && k != stallAt) {
      run.fewestShows = std::min(run.fewestShows, shows);
      run.mostShows = std::max(run.mostShows, shows);
    }
    ++run.passes;
    shows = 0;
  }
  run.anchors = pacer.AnchorCount();
  return run;
}

TEST(FramePacer, VsyncShowsEachPassAtTheRefreshNearestItsDeadline) {
  struct Case {
    const char* name;
    double hz;
    int refreshes;
    int stallAt;
    std::chrono::nanoseconds stall;
    int passes;  // give or take one
    int fewestShows, mostShows;
    bool resumes;  // the schedule starts again from the present after the stall
  };
  const Case cases[] = {
      // One pass per refresh at most: a 59.94 Hz display shows every pass once.
      {"59.94 Hz", 59.94, 599, -1, {}, 599, 1, 1, false},
      {"60 Hz", 60, 600, -1, {}, 600, 1, 1, false},
      {"75 Hz", 75, 750, -1, {}, 600, 1, 2, false},
      {"120 Hz", 120, 1200, -1, {}, 600, 2, 2, false},
      {"144 Hz", 144, 1440, -1, {}, 600, 2, 3, false},
      {"165 Hz", 165, 1650, -1, {}, 600, 2, 3, false},
      {"240 Hz", 240, 2400, -1, {}, 600, 4, 4, false},
      // A hitch of under three passes is caught up, on back-to-back refreshes.
      {"144 Hz, 30 ms hitch", 144, 1440, 720, 30ms, 602, 1, 3, false},
      // A long stall is no backlog: no burst of passes, 60 a second go on.
      {"144 Hz, 2 s stall", 144, 1440, 720, 2s, 600, 2, 3, true},
      {"60 Hz, 2 s stall", 60, 600, 300, 2s, 600, 1, 1, true},
      {"240 Hz, 1 h suspended", 240, 2400, 1200, 3600s, 600, 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VsyncRun run = RunOnVsync(c.hz, c.refreshes, c.stallAt, c.stall);
    EXPECT_NEAR(run.passes, c.passes, 1);
    EXPECT_EQ(run.fewestShows, c.fewestShows);
    EXPECT_EQ(run.mostShows, c.mostShows);
    EXPECT_EQ(run.anchors, c.resumes ? 2 : 1);
  }
}

TEST(FramePacer, VsyncAtASlowerGameSpeedShowsEachPassLonger) {
  struct Case {
    const char* name;
    double hz;
    int speed;
    int passes;  // in 10 s, give or take one
    int fewestShows, mostShows;
  };
  const Case cases[] = {
      {"60 Hz at 50 %", 60, 50, 300, 2, 2},   {"60 Hz at 70 %", 60, 70, 420, 1, 2},
      {"60 Hz at 90 %", 60, 90, 540, 1, 2},   {"144 Hz at 50 %", 144, 50, 300, 4, 5},
      {"144 Hz at 70 %", 144, 70, 420, 3, 4}, {"59.94 Hz at 80 %", 59.94, 80, 480, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int refreshes = static_cast<int>(c.hz * 10);
    const VsyncRun run = RunOnVsync(c.hz, refreshes, -1, {}, c.speed);
    EXPECT_NEAR(run.passes, c.passes, 1);
    EXPECT_EQ(run.fewestShows, c.fewestShows);
    EXPECT_EQ(run.mostShows, c.mostShows);
    EXPECT_EQ(run.anchors, 1);
  }
}

TEST(VsyncProbe, TellsRealVsyncFromFake) {
  using Verdict = kit::VsyncProbe::Verdict;
  constexpr int kFull = kit::VsyncProbe::kWarmUpPresents + kit::VsyncProbe::kSamples;
  constexpr int kEarly = kit::VsyncProbe::kWarmUpPresents + kit::VsyncProbe::kEarlySamples;
  struct Case {
    const char* name;
    double reportedHz;  // 0: the display names no rate
    std::chrono::microseconds interval;
    bool instantWarmUp;  // buffers queue up, so the first presents return at once
    Verdict verdict;
    int decidedAt;  // present that brings the verdict
  };
  const Case cases[] = {
      {"60 Hz display", 60, 16'667us, false, Verdict::Real, kFull},
      {"59.94 Hz display named 60 Hz", 60, 16'683us, false, Verdict::Real, kFull},
      {"59.94 Hz display named 59 Hz", 59, 16'683us, false, Verdict::Real, kFull},
      {"60 Hz after queued buffers", 60, 16'667us, true, Verdict::Real, kFull},
      {"144 Hz display", 144, 6'944us, false, Verdict::Real, kFull},
      {"240 Hz display", 240, 4'167us, false, Verdict::Real, kFull},
      {"vblank faked by a 16 ms timer", 60, 16'000us, false, Verdict::Fake, kFull},
      {"75 Hz vblank on a display named 60 Hz", 60, 13'333us, false, Verdict::Fake, kFull},
      {"60 Hz vblank on a display named 144 Hz", 144, 16'667us, false, Verdict::Fake, kFull},
      {"every other vblank", 60, 33'333us, false, Verdict::Fake, kFull},
      {"presents do not block", 60, 300us, false, Verdict::Fake, kEarly},
      {"presents do not block at 240 Hz", 240, 300us, false, Verdict::Fake, kEarly},
      {"no rate named, 16 ms timer", 0, 16'000us, false, Verdict::Real, kFull},
      {"no rate named, presents do not block", 0, 300us, false, Verdict::Fake, kEarly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::VsyncProbe probe(c.reportedHz);
    TimePoint now = kStart;
    for (int present = 1; present <= kFull + 5; ++present) {
      const bool warmUp = present <= kit::VsyncProbe::kWarmUpPresents;
      now += (warmUp && c.instantWarmUp) ? std::chrono::microseconds(50) : c.interval;
      const Verdict got = probe.AddPresent(now);
      ASSERT_EQ(got, present < c.decidedAt ? Verdict::Pending : c.verdict) << "present " << present;
    }
    EXPECT_EQ(probe.MeanAtVerdict(), c.interval);
  }
}

TEST(VsyncProbe, RestartDropsTheIntervalSpanningAHold) {
  kit::VsyncProbe probe(60);
  TimePoint now = kStart;
  for (int i = 0; i < 20; ++i) probe.AddPresent(now += 16'667us);
  probe.Restart();
  now += 3s;  // held while the window was inactive
  kit::VsyncProbe::Verdict verdict = kit::VsyncProbe::Verdict::Pending;
  for (int i = 0; i < 40; ++i) verdict = probe.AddPresent(now += 16'667us);
  EXPECT_EQ(verdict, kit::VsyncProbe::Verdict::Real);
}

}  // namespace
