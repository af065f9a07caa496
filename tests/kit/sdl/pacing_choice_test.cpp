// How the kit paces the game: the renderer to ask for, and vsync or the
// kit's own timer for what the display and the player allow.
#include "kit/sdl/pacing_choice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kit/sdl/frame_pacer.h"

namespace {

using namespace std::chrono_literals;

using TimePoint = kit::FramePacer::TimePoint;
// The made-up clock starts 1000 s past the zero time point, so no present in these tests carries
// the default TimePoint{} value.
const TimePoint kStart = TimePoint{} + 1000s;

// Each row is asked twice over: which renderer to request for a rate and a request, then which
// pacing follows as the probe's verdict moves from its default to Real to Fake. The pacing facts
// are built from the row's expected wish, not from what ChooseRenderer returned, so a wrong
// renderer choice does not also upset the pacing checks.
TEST(PacingChoice, VsyncAtTheDisplaysRateFromFiftyNineHertzUp) {
  using kit::Pacing;
  using Request = kit::PacingRequest;
  using Verdict = kit::VsyncProbe::Verdict;
  // The two values are gpu, then vsync.
  const kit::RendererWish kSoftware{false, false};
  const kit::RendererWish kGpu{true, false};
  const kit::RendererWish kGpuVsync{true, true};
  struct Case {
    const char* name;
    double hz;  // 0: unknown
    Request request;
    kit::RendererWish wish;
    Pacing probing;  // with the renderer asked for, before the probe's verdict
    Pacing real;     // once the vsync proved real
  };
  // With Auto the border lies between 58.9 and 59 Hz, so a 59.94 Hz display still gets vsync. An
  // unknown rate (0) asks for the software renderer unless the player asked for vsync. That
  // request overrides the rate both ways: 50 Hz and 0 are probed too. A timed request never asks
  // for renderer vsync, but keeps the GPU where the rate is known.
  const Case cases[] = {
      {"50 Hz: cannot show 60 passes", 50, Request::Auto, kGpu, Pacing::Timed, Pacing::Timed},
      {"58.9 Hz", 58.9, Request::Auto, kGpu, Pacing::Timed, Pacing::Timed},
      {"59 Hz", 59, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"59.94 Hz", 59.94, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"60 Hz", 60, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"75 Hz", 75, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"120 Hz", 120, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"144 Hz", 144, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"165 Hz", 165, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"240 Hz", 240, Request::Auto, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"rate unknown (virtual X server)", 0, Request::Auto, kSoftware, Pacing::Timed,
       Pacing::Timed},
      {"timed asked, 144 Hz", 144, Request::Timed, kGpu, Pacing::Timed, Pacing::Timed},
      {"timed asked, rate unknown", 0, Request::Timed, kSoftware, Pacing::Timed, Pacing::Timed},
      {"vsync asked, 50 Hz", 50, Request::Vsync, kGpuVsync, Pacing::ProbingVsync, Pacing::Vsync},
      {"vsync asked, rate unknown", 0, Request::Vsync, kGpuVsync, Pacing::ProbingVsync,
       Pacing::Vsync},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::ChooseRenderer(c.hz, c.request), c.wish);
    kit::PacingFacts facts;
    facts.refreshRate = c.hz;
    facts.request = c.request;
    // Assumes the renderer asked for is the one that was obtained; the next test covers the cases
    // where it is not.
    facts.softwareRenderer = !c.wish.gpu;
    facts.rendererVsync = c.wish.vsync;
    // The probe field still has its default here, which has to count as undecided: rows with
    // renderer vsync must come out as ProbingVsync.
    EXPECT_EQ(kit::ChoosePacing(facts), c.probing);
    // Only the verdict changes from here on. In the Timed rows a Real verdict must change nothing,
    // since the request, the rate or the renderer has already ruled vsync out.
    facts.probe = Verdict::Real;
    EXPECT_EQ(kit::ChoosePacing(facts), c.real);
    // A Fake verdict ends in Timed for every row, even where the player asked for vsync.
    facts.probe = Verdict::Fake;  // presents that return at once, or at another rate
    EXPECT_EQ(kit::ChoosePacing(facts), Pacing::Timed);
  }
}

TEST(PacingChoice, RendererThatCannotWaitMeansTimedPacing) {
  using kit::Pacing;
  using Verdict = kit::VsyncProbe::Verdict;
  struct Case {
    const char* name;
    bool offscreen;
    bool software;
    bool rendererVsync;
    Pacing pacing;
  };
  // Being off screen gives None, not Timed, though the renderer there is a software one as well.
  // The third row shows that a software renderer's claim of vsync does not count, even with a Real
  // verdict.
  const Case cases[] = {
      {"off screen", true, true, false, Pacing::None},
      {"no GPU renderer works: software instead", false, true, false, Pacing::Timed},
      {"software renderer claiming vsync", false, true, true, Pacing::Timed},
      {"GPU renderer without vsync", false, false, false, Pacing::Timed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::PacingFacts facts;
    facts.offscreen = c.offscreen;
    // 144 Hz with a Real verdict gives Vsync on a GPU renderer that waits, as the first test
    // shows. Any other result in these rows therefore comes from the renderer facts or from being
    // off screen.
    facts.refreshRate = 144;
    facts.softwareRenderer = c.software;
    facts.rendererVsync = c.rendererVsync;
    facts.probe = Verdict::Real;
    EXPECT_EQ(kit::ChoosePacing(facts), c.pacing);
  }

  // Fake vsync end to end: presents that return at once are rejected within
  // a dozen presents, and timed pacing takes over.
  kit::PacingFacts facts;
  facts.refreshRate = 144;
  // Needed for the loop below to start: without renderer vsync the first choice would be Timed and
  // no present would be fed in.
  facts.rendererVsync = true;
  kit::VsyncProbe probe(facts.refreshRate);
  TimePoint now = kStart;
  int presents = 0;
  // The verdict written to facts.probe is what the loop condition reads next, so the loop ends
  // when the pacing changes. The limit of 100 keeps a probe that never decides from hanging the
  // test.
  while (kit::ChoosePacing(facts) == Pacing::ProbingVsync && presents < 100) {
    // Presents come 0.2 ms apart, while a 144 Hz display would space them about 6.9 ms.
    facts.probe = probe.AddPresent(now += 200us);
    ++presents;
  }
  EXPECT_EQ(kit::ChoosePacing(facts), Pacing::Timed);
  // Pins the exact present at which the verdict falls: the warm-up plus the early samples, neither
  // sooner nor later.
  EXPECT_EQ(presents, kit::VsyncProbe::kWarmUpPresents + kit::VsyncProbe::kEarlySamples);
}

TEST(PacingChoice, PlayersRequestFromTheEnvironment) {
  using Request = kit::PacingRequest;
  struct Case {
    const char* value;
    Request request;
    bool warns;
  };
  // Unset and empty both mean Auto without a warning, and letter case is ignored. Spaces are not
  // trimmed, so "vsync " counts as unknown: Auto, with a warning.
  const Case cases[] = {
      {nullptr, Request::Auto, false},  {"", Request::Auto, false},
      {"auto", Request::Auto, false},   {"timed", Request::Timed, false},
      {"VSync", Request::Vsync, false}, {"TIMED", Request::Timed, false},
      {"vsync ", Request::Auto, true},  {"fast", Request::Auto, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "(unset)" : c.value);
    // Starts non-empty so that a valid value passes only if the call clears the old warning.
    std::string warning = "left over";
    EXPECT_EQ(kit::ReadPacingRequest(c.value, warning), c.request);
    EXPECT_EQ(warning.empty(), !c.warns);
    if (c.warns) {
      EXPECT_NE(warning.find("SCROLL_RUNNER_PACING"), std::string::npos);
    }
  }
}

// The frame log's reason follows the same facts the choice did.
TEST(PacingChoice, TheReasonNamesWhatDecided) {
  using kit::Pacing;
  using Request = kit::PacingRequest;
  using Verdict = kit::VsyncProbe::Verdict;
  struct Case {
    double hz;
    Request request;
    // gpuAsked and driverNamed are not part of PacingFacts; they go to WhyThisRenderer alone and
    // affect the wording, not the pacing.
    bool gpuAsked, software, rendererVsync, driverNamed;
    Verdict probe;
    Pacing pacing;
    const char* reason;
  };
  // Several facts can hold at once, and the rows fix which one is named. A named driver comes
  // before a vsync that proved real, and a timed request before an unknown rate. A software
  // renderer is put down to failed GPU renderers only if a GPU was asked for.
  const Case cases[] = {
      {60, Request::Auto, true, false, true, true, Verdict::Real, Pacing::Vsync,
       "SDL_RENDER_DRIVER names it"},
      {0, Request::Auto, false, true, false, false, Verdict::Pending, Pacing::Timed,
       "the display names no refresh rate: no vsync to pace by, and this renderer starts fastest"},
      {0, Request::Timed, false, true, false, false, Verdict::Pending, Pacing::Timed,
       "SCROLL_RUNNER_PACING asks for timed pacing"},
      {144, Request::Timed, true, false, false, false, Verdict::Pending, Pacing::Timed,
       "SCROLL_RUNNER_PACING asks for timed pacing"},
      {60, Request::Auto, true, true, false, false, Verdict::Pending, Pacing::Timed,
       "no GPU renderer works here"},
      {59.94, Request::Auto, true, false, true, false, Verdict::Real, Pacing::Vsync,
       "the display's 59.94 Hz vsync proved real"},
      {0, Request::Vsync, true, false, true, false, Verdict::Real, Pacing::Vsync,
       "SCROLL_RUNNER_PACING asks for vsync, and it proved real"},
      {50, Request::Auto, true, false, false, false, Verdict::Pending, Pacing::Timed,
       "the display's 50 Hz is too slow to pace 60 passes a second"},
      {60, Request::Auto, true, false, false, false, Verdict::Pending, Pacing::Timed,
       "the renderer cannot wait for the display"},
      {60, Request::Auto, true, false, true, false, Verdict::Fake, Pacing::Timed,
       "its vsync did not prove real"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    kit::PacingFacts facts;
    facts.refreshRate = c.hz;
    facts.request = c.request;
    facts.softwareRenderer = c.software;
    facts.rendererVsync = c.rendererVsync;
    facts.probe = c.probe;
    // Each case is a pacing the choice itself makes from those facts.
    EXPECT_EQ(kit::ChoosePacing(facts), c.pacing);
    EXPECT_EQ(kit::WhyThisRenderer(facts, c.pacing, c.gpuAsked, c.driverNamed), c.reason);
  }
}

}  // namespace
