/*
 * Decides how the window is paced in two stages, and puts the result into words. ChooseRenderer
 * works from the display's rate and the player's request alone, before a renderer exists;
 * ChoosePacing then weighs what the renderer and the vsync probe turned out to be. Both share
 * VsyncWanted, so the wish and the later choice apply the same rate limit. Nothing is kept between
 * calls, so ChoosePacing can be asked again when the probe's verdict changes.
 */
#include "kit/sdl/pacing_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kit {
namespace {

bool RateKnown(double refreshRate) { return refreshRate > 0; }

bool VsyncWanted(double refreshRate, PacingRequest request) {
  switch (request) {
    case PacingRequest::Timed:
      return false;
    case PacingRequest::Vsync:
      return true;
    case PacingRequest::Auto:
      break;
  }
  // Under Auto 59.94 Hz passes and 50 Hz does not; an unknown rate, 0, fails as well.
  return refreshRate >= kSlowestVsyncRate;
}

}  // namespace

RendererWish ChooseRenderer(double refreshRate, PacingRequest request) {
  RendererWish wish;
  // A display that names no rate is most likely a virtual one, where a GPU
  // renderer would only be the processor emulating one, slower to start.
  wish.gpu = RateKnown(refreshRate) || request == PacingRequest::Vsync;
  // At 50 Hz Auto gives a GPU renderer without vsync; at rate 0 it gives neither, while a Vsync
  // request gives both.
  wish.vsync = wish.gpu && VsyncWanted(refreshRate, request);
  return wish;
}

Pacing ChoosePacing(const PacingFacts& facts) {
  if (facts.offscreen) return Pacing::None;
  // A Fake verdict matters only past this point: without a usable vsync the probe is not
  // consulted.
  if (!VsyncWanted(facts.refreshRate, facts.request) || facts.softwareRenderer ||
      !facts.rendererVsync) {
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

// The first matching reason wins, so the order matters: a named driver or a failed GPU renderer
// explains the renderer better than the pacing does.
std::string WhyThisRenderer(const PacingFacts& facts, Pacing pacing, bool gpuAsked,
                            bool driverNamed) {
  char rate[32];
  std::snprintf(rate, sizeof rate, "%g Hz", facts.refreshRate);
  const bool vsyncAsked = facts.request == PacingRequest::Vsync;
  if (driverNamed) return "SDL_RENDER_DRIVER names it";
  if (gpuAsked && facts.softwareRenderer) return "no GPU renderer works here";
  if (facts.request == PacingRequest::Timed) return "SCROLL_RUNNER_PACING asks for timed pacing";
  // With a wish from ChooseRenderer only Auto at an unknown rate gets here, since a Vsync request
  // always asks for a GPU.
  if (!gpuAsked) {
    return "the display names no refresh rate: no vsync to pace by, and this renderer starts "
           "fastest";
  }
  if (pacing == Pacing::Vsync) {
    return vsyncAsked ? "SCROLL_RUNNER_PACING asks for vsync, and it proved real"
                      : "the display's " + std::string(rate) + " vsync proved real";
  }
  if (pacing == Pacing::ProbingVsync) return "its vsync is still on trial";
  if (!vsyncAsked && facts.refreshRate < kSlowestVsyncRate) {
    return "the display's " + std::string(rate) + " is too slow to pace 60 passes a second";
  }
  if (!facts.rendererVsync) return "the renderer cannot wait for the display";
  return "its vsync did not prove real";
}

PacingRequest ReadPacingRequest(const char* value, std::string& warning) {
  warning.clear();
  if (value == nullptr || *value == '\0') return PacingRequest::Auto;
  std::string word(value);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold for non-ASCII bytes.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (word == "auto") return PacingRequest::Auto;
  if (word == "timed") return PacingRequest::Timed;
  if (word == "vsync") return PacingRequest::Vsync;
  warning = "SCROLL_RUNNER_PACING must be auto, timed or vsync; the game chooses";
  return PacingRequest::Auto;
}

}  // namespace kit
