// How the window keeps the game at 60 passes per second, decided from what
// the display and the renderer turn out to be. Pure, so every combination can
// be checked without a display.
#pragma once

#include "kit/frame_pacer.h"

namespace kit {

enum class Pacing {
  None,          // off screen: nothing waits
  ProbingVsync,  // presents wait for the display, if its vsync is real: being checked
  Vsync,         // presents wait for a 60 Hz display
  Timed,         // the kit sleeps until its own 60 Hz deadlines
};

// A display refreshing at 60 Hz paces the game by itself through vsync; at any
// other rate (2.4 times too fast at 144 Hz), or an unknown one as on a virtual
// X server, the game paces itself and a GPU renderer would gain nothing.
bool VsyncWorthAsking(int refreshRate);

struct PacingFacts {
  bool offscreen = false;
  int refreshRate = 0;  // Hz; 0 when unknown
  // SDL's software renderer may claim vsync, but its window surface updates
  // never wait for the display.
  bool softwareRenderer = false;
  bool rendererVsync = false;  // the renderer says its presents wait for the display
  VsyncProbe::Verdict probe = VsyncProbe::Verdict::Pending;
};

Pacing ChoosePacing(const PacingFacts& facts);

}  // namespace kit
