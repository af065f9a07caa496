// The player's choices from the options screen, applied while the game runs:
// settings changed and saved, a key or button caught for a new binding, and
// bindings named as the player sees them.
#include <SDL2/SDL.h>

#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_kit_impl.h"

namespace kit {

const settings::Settings& SdlKit::CurrentSettings() const { return impl_->options.settings; }

void SdlKit::SetGameSpeed(int percent) {
  impl_->gameSpeed = percent;
  impl_->pacer.SetSpeed(percent);
}

void SdlKit::ChangeSettings(const settings::Settings& wanted) {
  Impl& k = *impl_;
  settings::Settings& s = k.options.settings;
  const settings::Settings before = s;
  s.keys = wanted.keys;
  s.buttons = wanted.buttons;
  s.stickDeadZone = wanted.stickDeadZone;
  const ActionSet held = k.actions.Held();
  k.actions.SetBindings(s);
  k.NoteKeys(held, k.actions.Held());
  if (wanted.volume != s.volume) {
    s.volume = wanted.volume;
    k.audio.SetVolume(s.volume);
  }
  if (wanted.music != s.music) {
    s.music = wanted.music;
    k.audio.SetMusicVolume(s.music);
  }
  if (wanted.mute != s.mute) {
    s.mute = wanted.mute;
    k.audio.SetMuted(s.mute);
  }
  if (wanted.fullscreen != s.fullscreen) k.SetFullscreen(wanted.fullscreen);
  if (wanted.scaling != s.scaling) {
    s.scaling = wanted.scaling;
    k.targetStale = true;
  }
  k.SaveChanges(before);
}

void SdlKit::StartCapture(settings::BindingKind kind) {
  impl_->capture.Start(kind, BindingCapture::Clock::now());
}

void SdlKit::StopCapture() { impl_->capture.Stop(); }

std::optional<Captured> SdlKit::TakeCaptured() {
  return impl_->capture.Take(BindingCapture::Clock::now());
}

std::string SdlKit::PlayerName(settings::BindingKind kind, int code) {
  if (kind == settings::BindingKind::Button) return settings::PadButtonName(code);
  const auto scanCode = static_cast<SDL_Scancode>(code);
  const SDL_Keycode key = SDL_GetKeyFromScancode(scanCode);
  const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : "";
  // Before the keyboard is known, or for a key its layout leaves out.
  return *name != '\0' ? name : SDL_GetScancodeName(scanCode);
}

settings::BindingNames SdlKit::PlayerBindingNames() const {
  return NamesOf(impl_->options.settings,
                 [](int code) { return PlayerName(settings::BindingKind::Key, code); });
}

}  // namespace kit
