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
#include "kit/sdl/sdl_kit_options.h"
#include "settings/binding_names.h"
#include "settings/settings.h"

namespace kit {

// What an SdlKit holds; only the sdl_kit*.cpp files that implement it see it
// (sdl_kit_impl.h).
struct SdlKitImpl;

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
  void SetJumpButtonsConfirm(bool on) override;
  Requests TakeRequests() override;
  int DrawImage(int x, int y, int handle) override;
  int DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) override;
  int DrawImagePart(int x, int y, int handle, const ImagePart& part) override;
  int DrawTextAt(int x, int y, Color color, const char* text) override;
  int DrawFilledBox(int x1, int y1, int x2, int y2, Color color) override;
  // Only a window plays sound; M switches it off and on (sdl_kit_audio.cpp).
  int PlaySound(Sound sound) override;
  // The tunes from music/ beside the sounds; they keep their pitch and
  // tempo at every game speed, as the effects do (sdl_kit_audio.cpp).
  int PlayMusic(Tune tune) override;
  int StopMusic() override;
  int PauseMusic(bool paused) override;
  void SetTyping(bool on) override;
  std::string TakeTypedText() override;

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
  // The music's volume, 0 to 100, apart from the effects'; from the next
  // buffer on, and kept for a device started later.
  void SetMusicVolume(int percent);
  // The platform asks for reduced motion: in a browser, the page's
  // prefers-reduced-motion; false where the platform says nothing.
  static bool ReducedMotionAsked();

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
  using Impl = SdlKitImpl;
  std::unique_ptr<Impl> impl_;
};

// The folder the running program lives in, ending with '/'; "" when unknown.
std::string ExecutableFolder();

}  // namespace kit
