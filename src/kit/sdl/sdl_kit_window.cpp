// The kit's drawing target: a 640 x 480 window with the renderer and pacing
// that suit its display, or an off-screen surface.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "base/log_line.h"
#include "kit/player/window_size.h"
#include "kit/sdl/asset_paths.h"
#ifdef __EMSCRIPTEN__
#include "kit/sdl/browser_page.h"
#endif
#include "kit/sdl/image_decoder.h"
#include "kit/sdl/png_check.h"
#include "kit/sdl/sdl_kit_impl.h"
#include "kit/sdl/window_icon.h"

namespace kit {
namespace {

constexpr char kWindowTitle[] = "Scroll Runner";

// SDL's software renderer starts fast and a pass of this game costs it well
// under a millisecond: it serves a display that names no rate, and any
// display where no GPU renderer works.
void PreferSoftwareRenderer() { SetHint(SDL_HINT_RENDER_DRIVER, "software"); }

PacingRequest PlayersPacingRequest() {
  std::string warning;
  const PacingRequest request = ReadPacingRequest(std::getenv("SCROLL_RUNNER_PACING"), warning);
  if (!warning.empty()) base::LogLine(warning);
  return request;
}

// The refresh the present loop counts in: the display's own, or the one the
// probe measured where the display names none.
FramePacer::Clock::duration RefreshPeriod(const PacingFacts& facts, const VsyncProbe& probe) {
  if (facts.refreshRate > 0) return FramePacer::PeriodOf(facts.refreshRate);
  if (probe.verdict() == VsyncProbe::Verdict::Real) return probe.MeanAtVerdict();
  return FramePacer::PeriodOf(FramePacer::kPassesPerSecond);
}

// The window's size out of fullscreen: the player's, fitted to the usable
// area of the display it opens on, or the largest whole factor of 640 x 480
// that fits there.
WindowSize WindowedSize(const settings::Settings& settings) {
  return FittedWindowSize({settings.windowWidth, settings.windowHeight}, UsableArea(0));
}

// Where the window is made: centred at its windowed size, or over the whole
// screen when it starts in fullscreen. Made at the screen's size, a window on
// a desktop without a window manager to honour the fullscreen request still
// shows the game on the whole screen.
SDL_Rect FirstWindowPlace(bool fullscreen, WindowSize windowed) {
  SDL_Rect screen{};
  if (fullscreen && SDL_GetDisplayBounds(0, &screen) == 0) return screen;
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width, windowed.height};
}

// Any size, full screen on the desktop's own mode, and on a high-density
// display a drawable with the display's own pixels. A page's canvas keeps
// one pixel to a CSS pixel: SDL's picture for a canvas of the display's
// pixels would fill only its top-left corner there, and the page shows
// the canvas's pixels whole on the display's (page_layout.js).
Uint32 WindowFlags(bool fullscreen, const RendererWish& wish) {
#ifdef __EMSCRIPTEN__
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
#else
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The GL renderer would otherwise recreate the window to switch it to GL.
  if (wish.gpu) flags |= SDL_WINDOW_OPENGL;
  return flags;
}

}  // namespace

WindowSize UsableArea(int display) {
  // SDL answers with the whole desktop where the display names no usable
  // area; where it knows nothing of the display, the least window fits.
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
    return kSmallestWindowSize;
  }
  return {area.w, area.h};
}

bool SdlKitImpl::MakeOffscreenTarget() {
  offscreenSurface =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (offscreenSurface == nullptr) {
    return Fail(std::string("cannot make the off-screen surface: ") + SDL_GetError());
  }
  renderer = SDL_CreateSoftwareRenderer(offscreenSurface);
  if (renderer == nullptr) {
    return Fail(std::string("cannot make the off-screen renderer: ") + SDL_GetError());
  }
  pacingFacts = PacingFacts{};
  pacingFacts.offscreen = true;
  pacing = ChoosePacing(pacingFacts);
  return true;
}

RendererWish SdlKitImpl::ChooseRendererWish() {
  // The game runs at 60 passes per second whatever the display: vsync at
  // the display's own rate where that proves real and is at least 59 Hz,
  // the kit's own timing otherwise (pacing_choice.h).
  SDL_DisplayMode mode{};
  pacingFacts = PacingFacts{};
  pacingFacts.refreshRate = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
  pacingFacts.request = PlayersPacingRequest();
  probe = VsyncProbe(pacingFacts.refreshRate);
  RendererWish wish = ChooseRenderer(pacingFacts.refreshRate, pacingFacts.request);
  const char* named = std::getenv("SDL_RENDER_DRIVER");
  driverNamed = named != nullptr && *named != '\0';
  // A GPU renderer the player names gets a window made for it: SDL would
  // otherwise make the window again to switch it to OpenGL, and anything
  // holding on to the first one (a window manager's rule, a test) loses it.
  const bool gpuNamed = driverNamed && SDL_strcasecmp(named, "software") != 0;
  if (options.tryBothRenderers || gpuNamed) wish.gpu = true;
  rendererWish = wish;
  if (!wish.gpu) PreferSoftwareRenderer();
  // Without this SDL may back a software renderer's window surface (ours, or
  // one the player names in SDL_RENDER_DRIVER) with a hidden GL renderer,
  // losing its fast start. GPU renderers never use that surface.
  SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return wish;
}

bool SdlKitImpl::OpenWindow(const RendererWish& wish) {
  const bool startFullscreen = options.settings.fullscreen;
  const WindowSize windowed = WindowedSize(options.settings);
  windowedWidth = windowed.width;
  windowedHeight = windowed.height;
  const SDL_Rect place = FirstWindowPlace(startFullscreen, windowed);
  window = SDL_CreateWindow(kWindowTitle, place.x, place.y, place.w, place.h,
                            WindowFlags(startFullscreen, wish));
  if (window == nullptr) return Fail(std::string("cannot open a window: ") + SDL_GetError());
  windowId = SDL_GetWindowID(window);
#ifndef __EMSCRIPTEN__  // a page's canvas takes the size the page gives it, a phone's too
  SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
#endif
  SetWindowIcon();
  fullscreen = startFullscreen;
  windowedPlace.reset();
  return true;
}

void SdlKitImpl::SetWindowIcon() {
#ifndef _WIN32  // There the window wears the program's own icon, in every size.
  // The hero stands for the game in the task bar and the window switcher,
  // found and decoded as the game's pictures are. A missing or bad file
  // leaves the desktop's default icon and no line of its own: the game names
  // that file when it loads it as a picture.
  const std::optional<std::string> path = FindFirstFile(CandidatePaths(ImageDirs(), "hito.png"));
  if (!path) return;
  std::string why;
  SDL_Surface* hero = DecodePngFile(*path, why, kMaxImagePixelsInAll);
  if (hero == nullptr) return;
  SDL_Surface* icon = MakeWindowIcon(hero);
  SDL_FreeSurface(hero);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#endif
}

void SdlKitImpl::SetUpCursorAndKeys() {
  SDL_ShowCursor(SDL_ENABLE);
  UpdateCursor();
  // SDL starts text input with the video subsystem; the game reads raw
  // keys only, and an input method would swallow some of them.
  SDL_StopTextInput();
}

void SdlKitImpl::SetArrowCursor() {
  cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (cursor != nullptr) SDL_SetCursor(cursor);
}

SDL_Renderer* SdlKitImpl::MakeGpuRenderer() const {
  const Uint32 vsync = rendererWish.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
}

bool SdlKitImpl::MakeWindowRenderer(const RendererWish& wish) {
  if (wish.gpu) {
    renderer = MakeGpuRenderer();
    if (renderer == nullptr) {
      PreferSoftwareRenderer();
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  } else {
    renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (renderer == nullptr) {
    return Fail(std::string("cannot draw into the window: ") + SDL_GetError());
  }
  return true;
}

void SdlKitImpl::ChoosePacingForRenderer() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  softwareWindow = info.name != nullptr && std::strcmp(info.name, "software") == 0;
  pacingFacts.softwareRenderer = softwareWindow;
  pacingFacts.rendererVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  pacing = ChoosePacing(pacingFacts);
  // Presents that wait for the display would only slow the kit's own timing.
  if (pacing == Pacing::Timed && pacingFacts.rendererVsync) SDL_RenderSetVSync(renderer, 0);
}

bool SdlKitImpl::MakeWindowAndRenderer() {
  const RendererWish wish = ChooseRendererWish();
  if (!OpenWindow(wish)) return false;
  SetUpCursorAndKeys();
  if (!MakeWindowRenderer(wish)) return false;
  ChoosePacingForRenderer();
  StartRendererTrial();
  // Chosen now, so that the first picture goes where the others will.
  ChooseTarget();
  if (!direct && (canvas == nullptr || SDL_GetRenderTarget(renderer) != canvas)) {
    return Fail(std::string("cannot make the window's picture: ") + SDL_GetError());
  }
  return true;
}

#ifdef __EMSCRIPTEN__

void SdlKitImpl::PaceAfterPresent(SteadyClock::time_point) {
  if (pacing == Pacing::None) return;
  // In a browser the page's animation frames are the display's refreshes:
  // the picture drawn shows at the next one, and the page takes in its
  // events meanwhile. A pass runs at the frame nearest its deadline on the
  // same 60-a-second schedule, whatever the display's rate, which the probe
  // measures (the browser names none).
  for (;;) {
    const SteadyClock::time_point shownAt = browser::AwaitAnimationFrame();
    pacingFacts.probe = probe.AddPresent(shownAt);
    if (pacer.PassDue(shownAt, RefreshPeriod(pacingFacts, probe))) {
      pacer.Next(shownAt);
      return;
    }
    DrainEvents();
    if (closed || inactive) return;
  }
}

#else

void SdlKitImpl::PaceAfterPresent(SteadyClock::time_point shownAt) {
  for (;;) {
    if (pacing == Pacing::ProbingVsync) {
      pacingFacts.probe = probe.AddPresent(shownAt);
      pacing = ChoosePacing(pacingFacts);
      // The schedule carries on: its deadlines are the same whichever way
      // the kit waits for them.
      if (pacing == Pacing::Timed) SDL_RenderSetVSync(renderer, 0);
    }
    if (pacing == Pacing::Timed) return pacer.Pace();
    if (pacing == Pacing::None) return;

    const auto refresh = RefreshPeriod(pacingFacts, probe);
    if (pacer.PassDue(shownAt, refresh)) {
      pacer.Next(shownAt);
      return;
    }
    // No pass due yet: the same picture shows again at the next refresh (the
    // canvas keeps it, so that is cheap), and window messages are taken in
    // meanwhile so that closing stays prompt.
    DrainEvents();
    if (closed || inactive) return;
    const auto previous = shownAt;
    ShowCanvas();
    shownAt = SteadyClock::now();
    // Some desktops stop a covered window's vsync from waiting: sleep rather
    // than spin through presents that return at once.
    if (pacing == Pacing::Vsync && shownAt - previous < refresh / 4) {
      std::this_thread::sleep_until(pacer.Deadline() - refresh / 2);
      shownAt = SteadyClock::now();
    }
  }
}

#endif

}  // namespace kit
