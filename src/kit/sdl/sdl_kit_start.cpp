// Starting SDL and its helpers for a kit, and stopping them again in order.
#ifdef _WIN32
// The game has its own WinMain; SDL2main is not linked.
#define SDL_MAIN_HANDLED
#endif
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/log_line.h"
#include "kit/sdl/sdl_kit_impl.h"

namespace kit {
namespace {

// Kits alive in this process; the last one to end shuts SDL down, so an
// off-screen kit ending does not pull SDL from under a window kit.
int g_liveKits = 0;

std::string ExecutableDir() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string dir(base);
  SDL_free(base);
#ifdef _WIN32
  // Paths are joined with '/', which Windows takes as well.
  std::replace(dir.begin(), dir.end(), '\\', '/');
#endif
  return dir;
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string ExecutableFolder() { return ExecutableDir(); }

bool SdlKitImpl::Start() {
  initStart = SteadyClock::now();
  exeDir = ExecutableDir();

#ifdef _WIN32
  SDL_SetMainReady();
#endif
  if (SDL_Init(0) != 0) return Fail(std::string("cannot start SDL: ") + SDL_GetError());
  holdsSdl = true;
  ++g_liveKits;
  if (options.onceSdlStarts) options.onceSdlStarts();

  if (!options.offscreen && !StartVideo()) return false;

  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    return Fail(std::string("cannot start the PNG loader: ") + IMG_GetError());
  }
  if (TTF_Init() != 0)
    return Fail(std::string("cannot start the font renderer: ") + TTF_GetError());
  ttfStarted = true;
  if (std::string why = texts.Open(options.fontPath, exeDir); !why.empty()) return Fail(why);

  if (options.offscreen ? !MakeOffscreenTarget() : !MakeWindowAndRenderer()) return false;

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  clearedSincePresent = true;  // a black picture: nothing to keep
  if (Windowed()) {
    frameLog.Open(initStart);
    restToStart = true;
  }
  return true;
}

void SdlKitImpl::StartTheRest() {
  restToStart = false;
  SetArrowCursor();
  StartAudio();
  // Pads are a bonus: without them the keyboard plays on.
  if (std::string why = pads.Start(options.controllerMappings); !why.empty()) base::LogLine(why);
}

bool SdlKitImpl::StartVideo() {
  static const std::string kNoDisplay =
      "cannot open a window: no display (DISPLAY not set or X server unreachable)";
  // With no display named, SDL would probe Wayland (which prints its own
  // complaint) and the console before settling on an invisible window.
  // Someone who wants one of those can still name it in SDL_VIDEODRIVER.
  const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // Windows and a browser page name no display
  if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return Fail(kNoDisplay);

  // A windowed game gains nothing from bypassing the compositor, and some
  // desktops flicker when a window asks to.
  SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // DISPLAY alone means X; trying Wayland too would only add its own error
  // line when the X server is unreachable.
  if (!driverChosen && !EnvSet("WAYLAND_DISPLAY")) SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  // X servers refuse a connection now and then (Xvfb does about once in a
  // hundred quick reconnects); another try costs nothing when the first works.
  constexpr int kAttempts = 3;
  int status = -1;
  for (int attempt = 1; attempt <= kAttempts && status != 0; ++attempt) {
    if (attempt > 1) SDL_Delay(50);
    status = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (status != 0) {
    const std::string why = SDL_GetError();
    // Unreachable X shows up as "x11 not available" (or no device at all).
    if (!driverChosen && (why.find("not available") != std::string::npos ||
                          why.find("No available video device") != std::string::npos)) {
      return Fail(kNoDisplay);
    }
    return Fail("cannot open a window: " + why);
  }
  videoStarted = true;

  // SDL falls back to drivers that show nothing when the X server cannot be
  // reached; a game nobody can see is a failure unless asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                               std::strcmp(driver, "dummy") == 0);
  if (invisible && !driverChosen) return Fail(kNoDisplay);
  return true;
}

void SdlKitImpl::Stop() {
  StopAudio();
  // Textures and the font go before the renderer and TTF they belong to.
  texts.Close();
  for (Sprite& image : images) SDL_DestroyTexture(image.texture);
  images.clear();
  for (SDL_Surface* pixels : imagePixels) SDL_FreeSurface(pixels);
  imagePixels.clear();
  trial.reset();
  gpuName.clear();
  if (window != nullptr) SaveWindowSize();
  ForgetTarget();
  if (canvas != nullptr) SDL_DestroyTexture(canvas);
  canvas = nullptr;
  if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
  enlarged = nullptr;
  pads.Stop();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  if (offscreenSurface != nullptr) SDL_FreeSurface(offscreenSurface);
  offscreenSurface = nullptr;
  if (window != nullptr) SDL_DestroyWindow(window);
  window = nullptr;
  windowId = 0;
  if (cursor != nullptr) SDL_FreeCursor(cursor);
  cursor = nullptr;
  frameLog.Close();

  if (ttfStarted) TTF_Quit();
  ttfStarted = false;
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
  if (holdsSdl && --g_liveKits == 0) {
    IMG_Quit();
    SDL_Quit();
  }
  holdsSdl = false;

  keys.Clear();
  restToStart = false;
  closed = false;
  inactive = false;
  drawnSincePresent = false;
  softwareWindow = false;
  pacingFacts = PacingFacts{};
  pacing = Pacing::None;
  pacer = FramePacer{};
  pacer.SetSpeed(gameSpeed);
  probe = VsyncProbe{};
}

}  // namespace kit
