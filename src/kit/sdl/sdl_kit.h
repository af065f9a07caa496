// The kit on SDL2: a real 640 x 480 window, or an off-screen surface drawn by
// the very same renderer code (screenshots, benchmarks).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/binding_capture.h"
#include "settings/binding_names.h"
#include "settings/settings.h"
#include "settings/settings_saver.h"

namespace kit {

struct SdlKitOptions {
  // Draw into a 640 x 480 surface with SDL's software renderer: no window, no
  // pacing, keys always up, PresentFrame never waits.
  bool offscreen = false;
  // Folders searched for images, in order; "" is the working directory.
  // Empty means the default: the working directory, then the assets folder
  // that belongs to the executable (built or installed).
  std::vector<std::string> imageDirs;
  // Font file; empty means the default search.
  std::string fontPath;
  // Which keys and pad buttons press the game's keys; the volume and mute.
  settings::Settings settings = settings::DefaultSettings();
  // Where the player's choices in the window go: M, F11 and Alt+Enter, a
  // resized window. None saves nothing.
  std::shared_ptr<settings::SettingsSaver> settingsSaver;
  // Extra controller descriptions, read when the file exists.
  std::string controllerMappings;
  // Esc closes the window, whatever it is bound to: watching a record, where
  // Esc stops rather than pauses.
  bool escapeCloses = false;
  // Called once InitKit has SDL's core up, before the window opens: the first
  // moment another thread of the game's may run. SDL may start a helper
  // program while its core starts (the D-Bus session bus), and a child forked
  // beside a running thread can wait forever on a lock that thread held.
  std::function<void()> onceSdlStarts;
  // Open every window able to draw with a GPU renderer and with SDL's
  // software one, and keep the cheaper at each size, whatever the display
  // (the kit's tests, on a display that names no refresh rate).
  bool tryBothRenderers = false;
};

class SdlKit final : public Kit {
 public:
  explicit SdlKit(SdlKitOptions options = {});
  ~SdlKit() override;
  SdlKit(const SdlKit&) = delete;
  SdlKit& operator=(const SdlKit&) = delete;

  int InitKit() override;
  int LoadImageFile(const char* fileName) override;
  int PresentFrame() override;
  int PumpMessages() override;
  int ClearBackBuffer() override;
  int EndKit() override;
  int ReadKeys(KeySet& keys) override;
  Requests TakeRequests() override;
  int DrawImage(int x, int y, int handle) override;
  int DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) override;
  int DrawTextAt(int x, int y, Color color, const char* text) override;
  int DrawFilledBox(int x1, int y1, int x2, int y2, Color color) override;
  // Only a window plays sound; M switches it off and on (sdl_kit_audio.cpp).
  int PlaySound(Sound sound) override;

  // Why InitKit failed, for the one line the entry point prints.
  const std::string& LastError() const;
  // Writes the back buffer as it stands now as a 640 x 480 PNG.
  bool SaveBackBufferPng(const char* path);
  // One pixel of the back buffer as 0xAARRGGBB; for tests.
  Color ReadPixel(int x, int y);

  // The player's choices as the kit plays by them now (sdl_kit_choices.cpp).
  const settings::Settings& CurrentSettings() const;
  // Applies at once whatever differs from CurrentSettings(): the bindings
  // (a held key or button that no longer presses an action lets it go), the
  // stick's dead zone, volume, mute, fullscreen and scaling; and saves each
  // entry that changed. The window's size stays the window's own.
  void ChangeSettings(const settings::Settings& wanted);
  // The game speed in percent (100 down to 50): fewer passes a second, each
  // the same pass, paced as every pass is. Applies from the next pass.
  void SetGameSpeed(int percent);

  // From now on the next key (or pad button) pressed is caught for a new
  // binding, not passed to the game; see BindingCapture. M, F11 and
  // Alt+Enter keep their work meanwhile.
  void StartCapture(settings::BindingKind kind);
  void StopCapture();
  // What the wait caught, once it is over; nothing while it goes on.
  std::optional<Captured> TakeCaptured();

  // A key by what it gives on the keyboard's layout now ("Z" for the key a
  // US keyboard calls W, on a French one); a pad button by PadButtonName.
  static std::string PlayerName(settings::BindingKind kind, int code);
  // The bindings now, named as PlayerName does.
  settings::BindingNames PlayerBindingNames() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The folder the running program lives in, ending with '/'; "" when unknown.
std::string ExecutableFolder();

}  // namespace kit
