// What an SdlKit holds, shared by the files that implement it: starting and
// stopping SDL (sdl_kit_start.cpp), the window and its renderer
// (sdl_kit_window.cpp), window messages and keys (sdl_kit_events.cpp), and
// the kit's calls (sdl_kit.cpp). Only those files include it.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/frame_log.h"
#include "kit/frame_pacer.h"
#include "kit/key_latch.h"
#include "kit/pacing_choice.h"
#include "kit/sdl_kit.h"
#include "kit/sprite.h"
#include "kit/text_cache.h"

namespace kit {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr char kLogPrefix[] = "scroll-runner: ";

// Normal priority, so a user's SDL_* environment variable still wins.
inline void SetHint(const char* name, const char* value) {
  SDL_SetHintWithPriority(name, value, SDL_HINT_NORMAL);
}

struct SdlKit::Impl {
  enum class State { Idle, Running, Failed };
  using SteadyClock = std::chrono::steady_clock;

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

  TextCache texts;
  std::vector<Sprite> images;

  KeyLatch keys;
  bool pauseRequested = false;  // a pause key went down since the loop last asked
  bool closed = false;
  bool inactive = false;
  bool drawnSincePresent = false;  // the back buffer differs from the pass on screen

  PacingFacts pacingFacts;
  Pacing pacing = Pacing::None;
  FramePacer pacer;
  VsyncProbe probe;

  SteadyClock::time_point initStart{};
  FrameLog frameLog;

  explicit Impl(SdlKitOptions opts) : options(std::move(opts)) {}

  bool Running() const { return state == State::Running; }
  bool Windowed() const { return window != nullptr; }

  bool Fail(std::string why) {
    lastError = std::move(why);
    return false;
  }

  // sdl_kit_start.cpp
  bool Start();
  bool StartVideo();
  void Stop();

  // sdl_kit_window.cpp
  bool MakeOffscreenTarget();
  bool MakeWindowAndRenderer();
  void PaceAfterPresent(SteadyClock::time_point shownAt);

  // sdl_kit_events.cpp
  void HandleEvent(const SDL_Event& event);
  void DrainEvents();
  void HoldWhileInactive();

  bool ReadBackBuffer(const SDL_Rect& rect, void* pixels, int pitch);
};

}  // namespace kit
