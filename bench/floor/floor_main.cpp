// scroll-runner-floor: the least a program can do to show the game's
// pictures. It reads a call log the replay tool wrote and draws it with
// SDL's renderer, nothing more: the window benchmark's floor, against which
// the game's own frame cost and key-to-present latency are measured.
//
//   scroll-runner-floor CALLS [--assets DIR] [--fullscreen] [--renderer NAME]
//
// The first pass (the title) is drawn and shown before the rest of the log
// is read; then the other passes play in a loop at 60 a second on absolute
// deadlines until Escape or the window closes. SCROLL_RUNNER_FRAME_LOG gets
// the game's frame log: the start line, one line per present and one per
// key, read right after each pass's wait as the game reads them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/floor/call_log.h"
#include "bench/floor/painter.h"
#include "kit/sdl/frame_log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr char kFont[] = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";

struct Options {
  std::string calls;
  std::string assets;
  std::string renderer;
  bool fullscreen = false;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--assets" || arg == "--renderer") && i + 1 < argc) {
      (arg == "--assets" ? options.assets : options.renderer) = argv[++i];
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (options.calls.empty() && !arg.starts_with("--")) {
      options.calls = arg;
    } else {
      return false;
    }
  }
  return !options.calls.empty();
}

std::string AssetsBesideProgram() {
  char* base = SDL_GetBasePath();
  std::string dir = base != nullptr ? std::string(base) + "assets" : "assets";
  SDL_free(base);
  return dir;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "scroll-runner-floor: %s\n", what.c_str());
  return 1;
}

// Where the 640 x 480 picture goes on the whole screen: the largest whole
// factor that fits, centred.
SDL_Rect ScaledPlace(SDL_Renderer* renderer) {
  int width = kWidth, height = kHeight;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  int factor = std::min(width / kWidth, height / kHeight);
  if (factor < 1) factor = 1;
  return {(width - kWidth * factor) / 2, (height - kHeight * factor) / 2, kWidth * factor,
          kHeight * factor};
}

// Draws one pass and presents it: straight into the window, or into the
// target texture and then scaled onto the screen.
void Show(SDL_Renderer* renderer, SDL_Texture* target, floor_program::Painter& painter,
          const floor_program::Pass& pass) {
  if (target != nullptr) SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  painter.Draw(pass);
  if (target != nullptr) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect place = ScaledPlace(renderer);
    SDL_RenderCopy(renderer, target, nullptr, &place);
  }
  SDL_RenderPresent(renderer);
}

// True while neither Escape nor the window's close asks to end. Keys go to
// the frame log as the game's do: the floor of its key-to-present latency.
bool KeepGoing(kit::FrameLog& frameLog) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) return false;
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat == 0) {
      frameLog.Key(event.key.timestamp, SDL_GetTicks(), event.type == SDL_KEYDOWN);
    }
  }
  return true;
}

int Run(const Options& options, Clock::time_point start) {
  kit::FrameLog frameLog;
  frameLog.Open(start);
  std::ifstream in(options.calls, std::ios::binary);
  if (!in) return Fail("cannot read " + options.calls);
  floor_program::CallLogReader reader(in);
  std::string error;
  std::optional<floor_program::Pass> title = reader.Next(error);
  if (!title) return Fail(error.empty() ? options.calls + " holds no pass" : error);

  if (!options.renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderer.c_str());
  // The software renderer draws into the window's own surface; without this
  // SDL may put a hidden GL renderer behind that surface, which loads the GL
  // driver at start and copies every picture through it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = nullptr;
  if (options.fullscreen) {
    SDL_Rect screen{0, 0, kWidth, kHeight};
    SDL_GetDisplayBounds(0, &screen);
    window = SDL_CreateWindow("Scroll Runner floor", screen.x, screen.y, screen.w, screen.h,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    window = SDL_CreateWindow("Scroll Runner floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kWidth, kHeight, SDL_WINDOW_SHOWN);
  }
  if (window == nullptr) return Fail(std::string("no window: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) return Fail(std::string("no renderer: ") + SDL_GetError());
  // SDL falls back to another renderer when the asked one fails: say which
  // one draws, so that a benchmark never reports one for the other.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    std::printf("scroll-runner-floor: the %s renderer draws\n", info.name);
    std::fflush(stdout);
  }
  SDL_Texture* target = nullptr;
  if (options.fullscreen) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                               kHeight);
    if (target == nullptr) return Fail(std::string("no target texture: ") + SDL_GetError());
  }
  TTF_Font* font = TTF_OpenFont(kFont, 16);
  if (font == nullptr) return Fail(std::string("no font: ") + TTF_GetError());

  int status = 0;
  {
    floor_program::Painter painter(renderer, options.assets, font);
    std::vector<floor_program::Pass> play;
    if (!painter.Prepare(*title, error)) {
      status = Fail(error);
    } else {
      KeepGoing(frameLog);
      Show(renderer, target, painter, *title);
      frameLog.Present(Clock::now());
      while (std::optional<floor_program::Pass> pass = reader.Next(error)) {
        play.push_back(std::move(*pass));
      }
      for (const floor_program::Pass& pass : play) {
        if (error.empty() && !painter.Prepare(pass, error)) break;
      }
      if (!error.empty()) status = Fail(error);
      if (play.empty()) play.push_back(*title);
      // A benchmark waits for this line before it measures the play.
      std::printf("scroll-runner-floor: playing %zu passes\n", play.size());
      std::fflush(stdout);
    }
    // Absolute deadlines: pass n is due n / 60 s after the first, so a late
    // pass never pushes the ones after it.
    const Clock::time_point first = Clock::now();
    // Events are read right after the wait, as the game reads them.
    for (long long n = 1; status == 0; ++n) {
      std::this_thread::sleep_until(first + std::chrono::nanoseconds(n * 1'000'000'000LL / 60));
      if (!KeepGoing(frameLog)) break;
      Show(renderer, target, painter, play[static_cast<std::size_t>(n - 1) % play.size()]);
      frameLog.Present(Clock::now());
    }
  }
  TTF_CloseFont(font);
  if (target != nullptr) SDL_DestroyTexture(target);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: scroll-runner-floor CALLS [--assets DIR] [--fullscreen] "
                 "[--renderer software|opengl|opengles2]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(std::string("no video: ") + SDL_GetError());
  if (options.assets.empty()) options.assets = AssetsBesideProgram();
  if (TTF_Init() != 0) return Fail(std::string("no fonts: ") + TTF_GetError());
  const int status = Run(options, start);
  TTF_Quit();
  SDL_Quit();
  return status;
}
