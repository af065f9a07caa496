// How the window keeps the game at 60 passes per second, decided from what
// the display and the renderer turn out to be. Pure, so every combination can
// be checked without a display.
//
// Display at 59 Hz or more, a GPU renderer, vsync that proves real: every
// refresh presents, and a pass runs only when the fixed 60 Hz schedule says
// one is due, so 144 Hz shows each pass two or three times and never runs the
// game faster. Anything else is timed: the kit sleeps until its own 60 Hz
// deadlines. SDL's software renderer serves where the display names no rate
// (a virtual X server) or no GPU renderer works.
#pragma once

#include <string>

#include "kit/sdl/frame_pacer.h"

namespace kit {

enum class Pacing {
  None,          // off screen: nothing waits
  ProbingVsync,  // as Vsync, while the first presents show whether the vsync is real
  Vsync,         // presents wait for each refresh; passes follow the 60 Hz schedule
  Timed,         // the kit sleeps until its own 60 Hz deadlines
};

// The player's word in SCROLL_RUNNER_PACING.
enum class PacingRequest {
  Auto,
  Timed,  // never vsync (for a display whose vsync stutters)
  Vsync,  // vsync whenever it really waits, at any rate, even an unknown one
};

// The slowest display vsync paces. One pass per present at most, so a slower
// display would slow the game: a 50 Hz one gets timed pacing instead. 59 Hz
// still counts: SDL names a 59.94 Hz display (television timing, common in
// laptop panels) 59 or 60 Hz, and the game runs 0.1 % slow there rather than
// tear its picture and skip one every 17 s.
inline constexpr double kSlowestVsyncRate = 59.0;

// Which renderer the window asks SDL for, before it has one.
struct RendererWish {
  bool gpu = false;    // false: SDL's software renderer
  bool vsync = false;  // presents wait for the display's refresh
  bool operator==(const RendererWish&) const = default;
};

RendererWish ChooseRenderer(double refreshRate, PacingRequest request);

struct PacingFacts {
  bool offscreen = false;
  double refreshRate = 0;  // Hz as the display reports it; 0 when unknown
  PacingRequest request = PacingRequest::Auto;
  // SDL's software renderer may claim vsync, but its window surface updates
  // never wait for the display.
  bool softwareRenderer = false;
  bool rendererVsync = false;  // the renderer says its presents wait for the display
  VsyncProbe::Verdict probe = VsyncProbe::Verdict::Pending;
};

Pacing ChoosePacing(const PacingFacts& facts);

// Why the window draws with its renderer and paces as it does, in a few
// words for the frame log: gpuAsked is the wish's, driverNamed whether
// SDL_RENDER_DRIVER named the renderer.
std::string WhyThisRenderer(const PacingFacts& facts, Pacing pacing, bool gpuAsked,
                            bool driverNamed);

// The value of SCROLL_RUNNER_PACING: auto, timed or vsync in any case; unset
// or empty is auto. Anything else is auto with `warning` set to one line
// saying so (otherwise `warning` is left empty).
PacingRequest ReadPacingRequest(const char* value, std::string& warning);

}  // namespace kit
