#include "kit/sdl_kit.h"

#ifdef _WIN32
// The game has its own WinMain; SDL2main is not linked.
#define SDL_MAIN_HANDLED
#endif
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "kit/asset_paths.h"
#include "kit/frame_pacer.h"
#include "kit/image_decoder.h"
#include "kit/key_latch.h"
#include "kit/key_map.h"
#include "kit/text_renderer.h"

namespace kit {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFontPixels = 16;
constexpr char kWindowTitle[] = "Scroll Runner";
constexpr char kLogPrefix[] = "scroll-runner: ";
// The game shows about fifteen texts; a score or timer that changes every
// pass would otherwise grow the cache without end.
constexpr std::size_t kMaxCachedTexts = 256;
// Flushing every line would cost a write per pass; once a second still
// leaves a usable log when the game is killed.
constexpr int kFrameLogFlushLines = 60;

using SteadyClock = std::chrono::steady_clock;

SDL_Color ToSdlColor(Color color) {
  return SDL_Color{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                   static_cast<Uint8>(color), static_cast<Uint8>(color >> 24)};
}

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

// Normal priority, so a user's SDL_* environment variable still wins.
void SetHint(const char* name, const char* value) {
  SDL_SetHintWithPriority(name, value, SDL_HINT_NORMAL);
}

// Kits alive in this process; the last one to end shuts SDL down, so an
// off-screen kit ending does not pull SDL from under a window kit.
int g_liveKits = 0;

struct TextKey {
  std::string text;
  Color color;
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const {
    return std::hash<std::string>{}(key.text) ^
           (std::hash<Color>{}(key.color) * 0x9E3779B97F4A7C15ull);
  }
};

struct Sprite {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Drawing far outside the screen is skipped before it reaches SDL, whose
// clipping adds coordinates and sizes in int.
bool OffScreen(long long x, long long y, long long width, long long height) {
  return x >= kScreenWidth || y >= kScreenHeight || x + width <= 0 || y + height <= 0;
}

}  // namespace

struct SdlKit::Impl {
  enum class State { Idle, Running, Failed };
  enum class Pacing { None, ProbingVsync, Vsync, Timed };

  SdlKitOptions options;
  State state = State::Idle;
  std::string lastError;
  std::string exeDir;

  // What InitKit started, so a half-done start can be undone in order.
  bool holdsSdl = false;
  bool videoStarted = false;
  bool ttfStarted = false;

  SDL_Window* window = nullptr;
  Uint32 windowId = 0;
  SDL_Surface* offscreenSurface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Cursor* cursor = nullptr;
  bool softwareWindow = false;

  TTF_Font* font = nullptr;
  int textTopOffset = 0;  // rows between the surface top and the glyph cell top
  std::unordered_map<TextKey, Sprite, TextKeyHash> texts;
  std::vector<Sprite> images;

  KeyLatch keys;
  bool closed = false;
  bool inactive = false;
  bool drawnSincePresent = false;  // the back buffer no longer shows the last pass

  Pacing pacing = Pacing::None;
  FramePacer pacer;
  VsyncProbe probe;

  SteadyClock::time_point initStart{};
  std::FILE* frameLog = nullptr;
  int frameLogLines = 0;

  explicit Impl(SdlKitOptions opts) : options(std::move(opts)) {}

  bool Running() const { return state == State::Running; }
  bool Windowed() const { return window != nullptr; }

  bool Fail(std::string why) {
    lastError = std::move(why);
    return false;
  }

  bool Start();
  bool StartVideo();
  bool OpenFont();
  bool MakeOffscreenTarget();
  bool MakeWindowAndRenderer();
  void OpenFrameLog();
  void Stop();

  void HandleEvent(const SDL_Event& event);
  void DrainEvents();
  void HoldWhileInactive();
  void LogPresent(SteadyClock::time_point when);
  void ClearTextCache();
  bool ReadBackBuffer(const SDL_Rect& rect, void* pixels, int pitch);
};

bool SdlKit::Impl::Start() {
  initStart = SteadyClock::now();
  exeDir = ExecutableDir();

#ifdef _WIN32
  SDL_SetMainReady();
#endif
  if (SDL_Init(0) != 0) return Fail(std::string("cannot start SDL: ") + SDL_GetError());
  holdsSdl = true;
  ++g_liveKits;

  if (!options.offscreen && !StartVideo()) return false;

  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    return Fail(std::string("cannot start the PNG loader: ") + IMG_GetError());
  }
  if (TTF_Init() != 0)
    return Fail(std::string("cannot start the font renderer: ") + TTF_GetError());
  ttfStarted = true;
  if (!OpenFont()) return false;

  if (options.offscreen ? !MakeOffscreenTarget() : !MakeWindowAndRenderer()) return false;

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (Windowed()) OpenFrameLog();
  return true;
}

bool SdlKit::Impl::StartVideo() {
  static const std::string kNoDisplay =
      "cannot open a window: no display (DISPLAY not set or X server unreachable)";
  // With no display named, SDL would probe Wayland (which prints its own
  // complaint) and the console before settling on an invisible window.
  // Someone who wants one of those can still name it in SDL_VIDEODRIVER.
  const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
#ifndef _WIN32  // Windows names no display: its desktop is always there.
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

bool SdlKit::Impl::OpenFont() {
  const std::vector<std::string> candidates = FontCandidates(options.fontPath, exeDir);
  const std::optional<std::string> path = FindFirstFile(candidates);
  if (!path) {
    std::string tried;
    for (const std::string& candidate : candidates)
      tried += (tried.empty() ? "" : ", ") + candidate;
    return Fail("cannot open the font unifont_jp.otf: no such file (tried " + tried +
                "; the fonts-unifont package provides it)");
  }
  font = TTF_OpenFont(path->c_str(), kFontPixels);
  if (font == nullptr) return Fail("cannot open the font " + *path + ": " + TTF_GetError());

  // Unifont is drawn on a pixel grid; monochrome hinting keeps every glyph
  // an exact 8 or 16 pixels wide with no blurred edges.
  TTF_SetFontHinting(font, TTF_HINTING_MONO);

  // The full block fills a whole cell, so its top tells where a cell starts
  // within a rendered line; texts are shifted up by that much.
  constexpr Uint32 kFullBlock = 0x2588;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphIsProvided32(font, kFullBlock) &&
      TTF_GlyphMetrics32(font, kFullBlock, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    textTopOffset = TTF_FontAscent(font) - maxY;
  }
  return true;
}

bool SdlKit::Impl::MakeOffscreenTarget() {
  offscreenSurface =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (offscreenSurface == nullptr) {
    return Fail(std::string("cannot make the off-screen surface: ") + SDL_GetError());
  }
  renderer = SDL_CreateSoftwareRenderer(offscreenSurface);
  if (renderer == nullptr) {
    return Fail(std::string("cannot make the off-screen renderer: ") + SDL_GetError());
  }
  pacing = Pacing::None;
  return true;
}

bool SdlKit::Impl::MakeWindowAndRenderer() {
  // Mended: the game's speed used to follow the display's refresh rate (2.4
  // times too fast at 144 Hz, unlimited without vsync). Vsync only paces
  // correctly at 60 Hz; at any other rate (or an unknown
  // one, as on a virtual X server) the game paces itself, and then SDL's
  // software renderer is the cheapest: it starts fast and a pass of this
  // game costs it well under a millisecond.
  SDL_DisplayMode mode{};
  const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
  const bool sixtyHertz = refresh >= 59 && refresh <= 61;
  auto preferSoftware = [] {
    // Without this SDL may back the window surface with a hidden GL
    // renderer, losing the software renderer's fast start.
    SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SetHint(SDL_HINT_RENDER_DRIVER, "software");
  };
  if (!sixtyHertz) preferSoftware();

  // Not resizable, so window managers offer no maximise button either.
  Uint32 flags = SDL_WINDOW_SHOWN;
  // The GL renderer would otherwise recreate the window to switch it to GL.
  if (sixtyHertz) flags |= SDL_WINDOW_OPENGL;
  window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kScreenWidth, kScreenHeight, flags);
  if (window == nullptr) return Fail(std::string("cannot open a window: ") + SDL_GetError());
  windowId = SDL_GetWindowID(window);

  cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (cursor != nullptr) SDL_SetCursor(cursor);
  SDL_ShowCursor(SDL_ENABLE);
  // SDL starts text input with the video subsystem; the game reads raw
  // keys only, and an input method would swallow some of them.
  SDL_StopTextInput();

  if (sixtyHertz) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
      preferSoftware();
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  } else {
    renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (renderer == nullptr) {
    return Fail(std::string("cannot draw into the window: ") + SDL_GetError());
  }

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  softwareWindow = info.name != nullptr && std::strcmp(info.name, "software") == 0;
  // The software renderer may claim vsync, but its window surface updates
  // never wait for the display; only a GPU renderer asked for vsync at
  // 60 Hz is worth checking.
  if (sixtyHertz && !softwareWindow && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) {
    pacing = Pacing::ProbingVsync;
  } else {
    if ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) SDL_RenderSetVSync(renderer, 0);
    pacing = Pacing::Timed;
  }
  return true;
}

void SdlKit::Impl::OpenFrameLog() {
  const char* path = std::getenv("SCROLL_RUNNER_FRAME_LOG");
  if (path == nullptr || *path == '\0') return;
  frameLog = std::fopen(path, "a");
  if (frameLog == nullptr) {
    std::fprintf(stderr, "%scannot open the frame log %s: %s\n", kLogPrefix, path,
                 std::strerror(errno));
    return;
  }
  // The wall-clock start lets a benchmark measure from process launch to the
  // first present; the lines after it are steady-clock offsets.
  const auto sinceSteadyStart = SteadyClock::now() - initStart;
  const auto wallStart = std::chrono::system_clock::now() - sinceSteadyStart;
  const auto wallMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(wallStart.time_since_epoch());
  std::fprintf(frameLog, "# kit started at %lld us since the epoch; one line per present, us since then\n",
               static_cast<long long>(wallMicros.count()));
}

void SdlKit::Impl::LogPresent(SteadyClock::time_point when) {
  if (frameLog == nullptr) return;
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(when - initStart);
  std::fprintf(frameLog, "%lld\n", static_cast<long long>(micros.count()));
  if (++frameLogLines % kFrameLogFlushLines == 0) std::fflush(frameLog);
}

void SdlKit::Impl::ClearTextCache() {
  for (auto& [key, sprite] : texts) SDL_DestroyTexture(sprite.texture);
  texts.clear();
}

void SdlKit::Impl::Stop() {
  // Textures and the font go before the renderer and TTF they belong to.
  ClearTextCache();
  for (Sprite& image : images) SDL_DestroyTexture(image.texture);
  images.clear();
  if (font != nullptr) TTF_CloseFont(font);
  font = nullptr;
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  if (offscreenSurface != nullptr) SDL_FreeSurface(offscreenSurface);
  offscreenSurface = nullptr;
  if (window != nullptr) SDL_DestroyWindow(window);
  window = nullptr;
  windowId = 0;
  if (cursor != nullptr) SDL_FreeCursor(cursor);
  cursor = nullptr;
  if (frameLog != nullptr) std::fclose(frameLog);
  frameLog = nullptr;
  frameLogLines = 0;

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
  closed = false;
  inactive = false;
  drawnSincePresent = false;
  softwareWindow = false;
  pacing = Pacing::None;
  pacer = FramePacer{};
  probe = VsyncProbe{};
}

void SdlKit::Impl::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closed = true;
    return;
  }
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat == 0) {
    if (const std::optional<Key> key = GameKeyOf(event.key.keysym.scancode)) {
      keys.Change(*key, event.type == SDL_KEYDOWN);
    }
    return;
  }
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != windowId) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      inactive = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      inactive = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // While held nobody presents, so repaint the last pass; the software
      // renderer's surface still holds it (a GL back buffer would not).
      if (inactive && softwareWindow && !drawnSincePresent) SDL_RenderPresent(renderer);
      break;
    default:
      break;
  }
}

void SdlKit::Impl::DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlKit::Impl::HoldWhileInactive() {
  if (!inactive || closed) return;
  while (inactive && !closed) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
      // Waiting itself failed; poll gently rather than spin.
      SDL_Delay(50);
      continue;
    }
    HandleEvent(event);
  }
  // The time spent held is not a backlog of passes to catch up on.
  pacer.Reanchor();
  probe.Restart();
}

bool SdlKit::Impl::ReadBackBuffer(const SDL_Rect& rect, void* pixels, int pitch) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (target != nullptr) SDL_SetRenderTarget(renderer, nullptr);
  const bool ok =
      SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  if (target != nullptr) SDL_SetRenderTarget(renderer, target);
  return ok;
}

// ---------------------------------------------------------------------------

SdlKit::SdlKit(SdlKitOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

SdlKit::~SdlKit() {
  if (impl_->Running()) EndKit();
}

int SdlKit::InitKit() {
  Impl& k = *impl_;
  if (k.Running()) return 0;
  k.lastError.clear();
  if (!k.Start()) {
    k.Stop();
    k.state = Impl::State::Failed;
    return -1;
  }
  k.state = Impl::State::Running;
  return 0;
}

int SdlKit::LoadImageFile(const char* fileName) {
  Impl& k = *impl_;
  if (!k.Running() || fileName == nullptr) return -1;

  const std::vector<std::string> dirs =
      k.options.imageDirs.empty() ? DefaultImageDirs(k.exeDir) : k.options.imageDirs;
  auto complain = [fileName](const std::string& why) {
    std::fprintf(stderr, "%simage \"%s\" not loaded (%s)\n", kLogPrefix, fileName, why.c_str());
    return -1;
  };

  const std::optional<std::string> path = FindFirstFile(CandidatePaths(dirs, fileName));
  if (!path) {
    if (fileName[0] == '/') return complain("no such file");
    return complain("not found in: " + DescribeDirs(dirs));
  }
  std::string why;
  SDL_Surface* surface = DecodePngFile(*path, why);
  if (surface == nullptr) return complain(*path + ": " + why);

  Sprite image;
  image.width = surface->w;
  image.height = surface->h;
  image.texture = SDL_CreateTextureFromSurface(k.renderer, surface);
  SDL_FreeSurface(surface);
  if (image.texture == nullptr) {
    return complain(*path + ": cannot make a texture: " + SDL_GetError());
  }
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  k.images.push_back(image);
  return static_cast<int>(k.images.size() - 1);
}

int SdlKit::PresentFrame() {
  Impl& k = *impl_;
  if (!k.Running() || k.closed) return -1;
  if (!k.Windowed()) return 0;

  SDL_RenderPresent(k.renderer);
  k.drawnSincePresent = false;
  const auto shownAt = SteadyClock::now();
  k.LogPresent(shownAt);

  if (k.pacing == Impl::Pacing::ProbingVsync) {
    switch (k.probe.AddPresent(shownAt)) {
      case VsyncProbe::Verdict::Pending:
        break;
      case VsyncProbe::Verdict::Real:
        k.pacing = Impl::Pacing::Vsync;
        break;
      case VsyncProbe::Verdict::Fake:
        SDL_RenderSetVSync(k.renderer, 0);
        k.pacing = Impl::Pacing::Timed;
        k.pacer.Reanchor();
        break;
    }
  }
  if (k.pacing == Impl::Pacing::Timed) k.pacer.Pace(shownAt);
  return 0;
}

int SdlKit::PumpMessages() {
  Impl& k = *impl_;
  if (!k.Running() || k.closed) return -1;
  if (!k.Windowed()) return 0;
  k.DrainEvents();
  k.HoldWhileInactive();
  return k.closed ? -1 : 0;
}

int SdlKit::ClearBackBuffer() {
  Impl& k = *impl_;
  if (!k.Running() || k.closed) return -1;
  k.drawnSincePresent = true;
  SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
  return SDL_RenderClear(k.renderer) == 0 ? 0 : -1;
}

int SdlKit::EndKit() {
  Impl& k = *impl_;
  if (k.state == Impl::State::Failed) return -1;
  if (k.Running()) {
    k.Stop();
    k.state = Impl::State::Idle;
  }
  return 0;
}

int SdlKit::ReadKeys(KeySet& keys) {
  Impl& k = *impl_;
  keys.fill(false);
  if (!k.Running()) return -1;
  if (!k.Windowed()) return 0;

  // Window events seen here are remembered (a close still ends the game at
  // the next PumpMessages); an inactive window holds the game here too.
  k.DrainEvents();
  k.HoldWhileInactive();
  int sdlKeyCount = 0;
  const Uint8* state = SDL_GetKeyboardState(&sdlKeyCount);
  keys = k.keys.Read(HeldGameKeys(state, sdlKeyCount));
  return 0;
}

int SdlKit::DrawImage(int x, int y, int handle) {
  Impl& k = *impl_;
  if (!k.Running() || handle < 0 || static_cast<std::size_t>(handle) >= k.images.size()) return -1;
  const Sprite& image = k.images[static_cast<std::size_t>(handle)];
  if (OffScreen(x, y, image.width, image.height)) return 0;
  const SDL_Rect dst{x, y, image.width, image.height};
  k.drawnSincePresent = true;
  return SDL_RenderCopy(k.renderer, image.texture, nullptr, &dst) == 0 ? 0 : -1;
}

int SdlKit::DrawTextAt(int x, int y, Color color, const char* text) {
  Impl& k = *impl_;
  if (!k.Running() || text == nullptr) return -1;
  if (*text == '\0') return 0;

  TextKey key{text, color};
  auto found = k.texts.find(key);
  if (found == k.texts.end()) {
    SDL_Surface* surface = RenderTextCells(k.font, text, ToSdlColor(color));
    if (surface == nullptr) return -1;
    Sprite sprite;
    sprite.width = surface->w;
    sprite.height = surface->h;
    sprite.texture = SDL_CreateTextureFromSurface(k.renderer, surface);
    SDL_FreeSurface(surface);
    if (sprite.texture == nullptr) return -1;
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    if (k.texts.size() >= kMaxCachedTexts) k.ClearTextCache();
    found = k.texts.emplace(std::move(key), sprite).first;
  }

  const Sprite& sprite = found->second;
  const long long top = static_cast<long long>(y) - k.textTopOffset;
  if (OffScreen(x, top, sprite.width, sprite.height)) return 0;
  const SDL_Rect dst{x, static_cast<int>(top), sprite.width, sprite.height};
  k.drawnSincePresent = true;
  return SDL_RenderCopy(k.renderer, sprite.texture, nullptr, &dst) == 0 ? 0 : -1;
}

int SdlKit::DrawFilledBox(int x1, int y1, int x2, int y2, Color color) {
  Impl& k = *impl_;
  if (!k.Running()) return -1;
  if (x2 <= x1 || y2 <= y1) return 0;
  if (OffScreen(x1, y1, static_cast<long long>(x2) - x1, static_cast<long long>(y2) - y1)) return 0;

  // Clamp to just outside the screen: what shows stays the same, and SDL
  // never sees sizes that overflow.
  auto clamp = [](int value, int limit) {
    return value < -1 ? -1 : (value > limit + 1 ? limit + 1 : value);
  };
  const int left = clamp(x1, kScreenWidth), right = clamp(x2, kScreenWidth);
  const int top = clamp(y1, kScreenHeight), bottom = clamp(y2, kScreenHeight);
  const SDL_Rect rect{left, top, right - left, bottom - top};

  const SDL_Color c = ToSdlColor(color);
  k.drawnSincePresent = true;
  SDL_SetRenderDrawBlendMode(k.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(k.renderer, c.r, c.g, c.b, c.a);
  return SDL_RenderFillRect(k.renderer, &rect) == 0 ? 0 : -1;
}

const std::string& SdlKit::LastError() const { return impl_->lastError; }

bool SdlKit::SaveBackBufferPng(const char* path) {
  Impl& k = *impl_;
  if (!k.Running() || path == nullptr) return false;
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) return false;
  const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
  bool ok = k.ReadBackBuffer(whole, shot->pixels, shot->pitch);
  if (ok && IMG_SavePNG(shot, path) != 0) {
    k.lastError = std::string("cannot save ") + path + ": " + IMG_GetError();
    ok = false;
  }
  SDL_FreeSurface(shot);
  return ok;
}

Color SdlKit::ReadPixel(int x, int y) {
  Impl& k = *impl_;
  if (!k.Running() || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  Uint32 pixel = 0;
  const SDL_Rect one{x, y, 1, 1};
  return k.ReadBackBuffer(one, &pixel, sizeof pixel) ? pixel : 0;
}

}  // namespace kit
