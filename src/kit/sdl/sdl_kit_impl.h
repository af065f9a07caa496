// What an SdlKit holds, shared by the sdl_kit*.cpp files that implement it:
// starting and stopping SDL (sdl_kit_start.cpp), the window and its renderer
// (sdl_kit_window.cpp), window messages and keys (sdl_kit_events.cpp), the
// picture in a window of any size (sdl_kit_display.cpp), sound
// (sdl_kit_audio.cpp), the player's choices while the game runs
// (sdl_kit_choices.cpp), and the kit's calls (sdl_kit.cpp). Only those files
// include it. It names no SdlKit: the class holds it, not the other way.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/printable_text.h"
#include "kit/player/action_state.h"
#include "kit/player/window_size.h"
#include "kit/sdl/audio/audio_device.h"
#include "kit/sdl/binding_capture.h"
#include "kit/sdl/frame_log.h"
#include "kit/sdl/frame_pacer.h"
#include "kit/sdl/gamepads.h"
#include "kit/sdl/key_latch.h"
#include "kit/sdl/pacing_choice.h"
#include "kit/sdl/renderer_cost.h"
#include "kit/sdl/renderer_trial.h"
#include "kit/sdl/sdl_kit_options.h"
#include "kit/sdl/sprite.h"
#include "kit/sdl/text_cache.h"

namespace kit {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
// A path and the reason it failed, with room to spare.
inline constexpr std::size_t kMaxComplaintChars = 512;

// Normal priority, so a user's SDL_* environment variable still wins.
inline void SetHint(const char* name, const char* value) {
  SDL_SetHintWithPriority(name, value, SDL_HINT_NORMAL);
}

// The usable area of a display (the desktop less its panels), where windows
// are fitted; sdl_kit_window.cpp.
WindowSize UsableArea(int display);

struct SdlKitImpl {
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
  // The window's picture: the game draws here, and each present shows it.
  // It outlives a present, so a paused game keeps its picture. Made when a
  // present first scales the picture (sdl_kit_target.cpp).
  SDL_Texture* canvas = nullptr;
  // The software renderer at the picture's own size draws straight into the
  // window's surface instead, at directPlace (sdl_kit_target.cpp).
  bool direct = false;
  SDL_Rect directPlace{0, 0, kScreenWidth, kScreenHeight};
  // The window's size or the scaling changed: the next drawing chooses again.
  bool targetStale = true;
  SDL_Point targetSize{0, 0};  // the window's size in pixels when it was chosen
  // The window's surface was made afresh since the last present.
  bool pictureLost = false;
  bool clearedSincePresent = false;
  // A copy of a picture that a pass may draw over (direct drawing only).
  SDL_Texture* kept = nullptr;
  bool keptValid = false;
  // The canvas enlarged by a whole factor, for the smooth last step of
  // Scaling::Fit; remade when the factor changes.
  SDL_Texture* enlarged = nullptr;
  int enlargedFactor = 0;
  bool fullscreen = false;
  bool cursorShown = true;
  bool resized = false;  // the player changed the window's size
  // The window's size out of fullscreen, given back when fullscreen ends.
  int windowedWidth = kScreenWidth;
  int windowedHeight = kScreenHeight;
  // Its place on the desktop as it entered fullscreen, given back with the
  // size; none when it opened in fullscreen (it then comes back centred).
  std::optional<SDL_Point> windowedPlace;
  SteadyClock::time_point mouseMovedAt{};
  SDL_Cursor* cursor = nullptr;
  bool softwareWindow = false;

  TextCache texts;
  std::vector<Sprite> images;
  // Pixels of all images loaded, held within kMaxImagePixelsInAll.
  std::uint64_t imagePixelsTaken = 0;

  // What the player holds, by the settings' bindings; the game's eight keys
  // are read through the latch so that no tap is lost.
  ActionState actions{options.settings};
  // A press waited for to bind it, which the actions never see.
  BindingCapture capture{SDL_SCANCODE_ESCAPE};
  Gamepads pads;
  KeyLatch keys;
  Requests requests;  // went down since the loop last asked
  // A screen takes text: the keys that type it press no game key.
  bool typing = false;
  std::string typed;  // since the game last took it
  // The loop has asked for this pass's requests: events arriving from
  // now on wait for the next pass (see ReadKeys).
  bool requestsTaken = false;
  bool closed = false;
  bool inactive = false;
  bool drawnSincePresent = false;  // the back buffer differs from the pass on screen

  PacingFacts pacingFacts;
  Pacing pacing = Pacing::None;
  FramePacer pacer;
  // The player's game speed, in percent: kept when the pacer starts afresh.
  int gameSpeed = FramePacer::kFullSpeed;
  VsyncProbe probe;

  SteadyClock::time_point initStart{};
  FrameLog frameLog;
  RendererCost rendererCost;
  RendererWish rendererWish;  // what the window was made for
  bool driverNamed = false;   // SDL_RENDER_DRIVER chose instead
  // On a window that either renderer can draw: which one costs less at
  // each size (sdl_kit_renderer.cpp). The images' pixels stay in memory
  // meanwhile, to make their textures again for the other renderer.
  std::optional<RendererTrial> trial;
  std::vector<SDL_Surface*> imagePixels;
  std::string gpuName;  // the GPU renderer's, once it drew

  // Sound: silent when there is no device, or the player muted it.
  AudioDevice audio;
  // The cursor, sound and pads start once the first picture shows: the
  // window shows sooner, and the wait for the first pass covers them.
  bool restToStart = false;

  explicit SdlKitImpl(SdlKitOptions opts) : options(std::move(opts)) {}

  bool Running() const { return state == State::Running; }
  bool Windowed() const { return window != nullptr; }

  // why often quotes SDL's own words, which may quote a file or what
  // the system said: escaped and cut to fit one line of a terminal.
  bool Fail(const std::string& why) {
    lastError = base::Excerpt(why, kMaxComplaintChars);
    return false;
  }

  // sdl_kit_start.cpp
  bool Start();
  bool StartVideo();
  void StartTheRest();
  void Stop();

  // sdl_kit_window.cpp
  bool MakeOffscreenTarget();
  bool MakeWindowAndRenderer();
  // Its steps, in order.
  RendererWish ChooseRendererWish();  // learns the display's refresh too
  bool OpenWindow(const RendererWish& wish);
  void SetWindowIcon();
  void SetUpCursorAndKeys();
  void SetArrowCursor();
  bool MakeWindowRenderer(const RendererWish& wish);
  SDL_Renderer* MakeGpuRenderer() const;  // as the wish asks, or none
  void ChoosePacingForRenderer();

  // sdl_kit_renderer.cpp
  void StartRendererTrial();
  // After each present: the renderer's cost, the frame log's line on it, and
  // a switch of renderer the trial asks for.
  void ReportRenderer();
  // Draws with the other renderer from now on, starting from the picture
  // shown (if any); false when it cannot be made, and then there is none.
  bool SwitchRenderer(Drawer to, SDL_Surface* shown);
  void DropRendererTextures();
  void MakeImageTextures();
  void PaceAfterPresent(SteadyClock::time_point shownAt);

  // sdl_kit_audio.cpp
  void StartAudio();
  void StopAudio();
  // M and an unplugged sound device; true when the event was one of those.
  bool HandleAudioEvent(const SDL_Event& event);
#ifdef __EMSCRIPTEN__
  // The tunes the page has fetched since the last call, loaded and handed
  // to the mixer.
  void TakeArrivedTunes();
#endif

  // sdl_kit_events.cpp
  void HandleEvent(const SDL_Event& event);
  void DrainEvents();
  // Passes on what changed in the player's actions since `before`.
  void NoteActions(const ActionSet& before);
  // The game's keys alone: a change of bindings asks nothing of the loop.
  void NoteKeys(const ActionSet& before, const ActionSet& now);
  // A key or button press the binding wait takes; true when taken.
  bool CaptureTakes(const SDL_Event& event);
  // While the window is minimised, hidden or unfocused: waits for it to come
  // back or close.
  void HoldWhileInactive();

  // sdl_kit_target.cpp
  // Before a pass draws: wholePicture when it starts by clearing.
  void BeginDrawing(bool wholePicture) {
    if (targetStale || pictureLost) PrepareDrawing(wholePicture);
  }
  void PrepareDrawing(bool wholePicture);
  SDL_Point OutputSize() const;  // the window's, in pixels
  void CheckOutputSize();
  void ChooseTarget();
  bool MakeCanvas();  // false when there is none and none can be made
  void KeepPicture();
  void RestoreKept();
  void ForgetTarget();

  // sdl_kit_display.cpp
  void ShowCanvas();
  // F11, Alt+Enter, a resized window, a moved mouse; true when handled.
  bool HandleDisplayEvent(const SDL_Event& event);
  void ToggleFullscreen();
  // False when the window cannot switch; the choice is not saved here.
  bool SetFullscreen(bool on);
  // The cursor hides in fullscreen while the mouse is still.
  void UpdateCursor();
  // Keeps a window size the player chose for the next start.
  void SaveWindowSize();

  // sdl_kit.cpp
  // Where images are looked for: the options' folders, or the default ones.
  std::vector<std::string> ImageDirs() const;
  bool ReadBackBuffer(const SDL_Rect& rect, void* pixels, int pitch);

  // Saves the entry of options.settings that holds member (which the
  // player has just chosen), as the kit's settings table writes it, on the
  // saver's thread.
  template <typename Member>
  void SaveChoice(Member settings::Settings::*member) {
    if (options.settingsSaver == nullptr) return;
    options.settingsSaver->Save(settings::KitSettingsTable().ChangeOf(options.settings, member));
  }
  // Saves every entry of options.settings that differs from `before`.
  void SaveChanges(const settings::Settings& before) {
    if (options.settingsSaver == nullptr) return;
    for (settings::SettingChange& change :
         settings::KitSettingsTable().Changes(before, options.settings)) {
      options.settingsSaver->Save(std::move(change));
    }
  }
};

}  // namespace kit
