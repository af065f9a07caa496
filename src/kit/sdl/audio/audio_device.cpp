#include "kit/sdl/audio/audio_device.h"

#include <SDL2/SDL.h>

#include "kit/sdl/audio/quiet_stderr.h"

namespace kit {

std::string AudioDevice::Open() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  audioStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &AudioDevice::Fill;
  wanted.userdata = this;
  // No changes allowed: the callback always gets 16-bit mono at kRate, and
  // SDL converts to whatever the hardware takes.
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    std::string why = SDL_GetError();
    Close();
    return why;
  }
  return "";
}

void AudioDevice::Start(std::vector<Samples> clips, int volume, bool muted,
                        std::vector<Samples> tunes) {
  if (device_ == 0) return;
  // The device is paused until now, so its thread does not read the mixer.
  mixer_ = Mixer(std::move(clips), std::move(tunes));
  mixer_.SetVolume(volume);
  mixer_.Music().SetVolume(musicVolume_);
  mixer_.Music().Hold(muted);
  muted_ = muted;
  SDL_PauseAudioDevice(device_, muted ? 1 : 0);
}

void AudioDevice::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  lost_ = false;
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}

int AudioDevice::Play(std::size_t clip) {
  if (!Working()) return -1;
  if (muted_) return 0;
  // Held only to set a voice's position: the audio thread holds the same
  // lock while it mixes one short buffer, never longer.
  SDL_LockAudioDevice(device_);
  mixer_.Start(clip);
  SDL_UnlockAudioDevice(device_);
  return 0;
}

void AudioDevice::SetMuted(bool muted) {
  muted_ = muted;
  if (!Working()) return;
  SDL_LockAudioDevice(device_);
  if (muted) mixer_.StopAll();
  mixer_.Music().Hold(muted);
  SDL_UnlockAudioDevice(device_);
  // Left running once it ran, so that the music fades out rather than
  // stopping mid-wave; a mixer with nothing to play only writes zeros.
  if (!muted) SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::SetVolume(int volume) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.SetVolume(volume);
  SDL_UnlockAudioDevice(device_);
}

template <typename Change>
int AudioDevice::ChangeMusic(Change change) {
  if (!Working()) return -1;
  SDL_LockAudioDevice(device_);
  change(mixer_.Music());
  SDL_UnlockAudioDevice(device_);
  return 0;
}

int AudioDevice::PlayMusic(std::size_t tune) {
  return ChangeMusic([tune](MusicVoice& music) { music.Play(tune); });
}

int AudioDevice::StopMusic() {
  return ChangeMusic([](MusicVoice& music) { music.Stop(); });
}

int AudioDevice::PauseMusic(bool paused) {
  return ChangeMusic([paused](MusicVoice& music) { music.Pause(paused); });
}

void AudioDevice::SetMusicVolume(int volume) {
  musicVolume_ = volume;
  ChangeMusic([volume](MusicVoice& music) { music.SetVolume(volume); });
}

int AudioDevice::SetTune(std::size_t tune, Samples samples) {
  // Moved in, not copied: the lock is held only for a swap of pointers.
  return ChangeMusic(
      [tune, &samples](MusicVoice& music) { music.SetTune(tune, std::move(samples)); });
}

bool AudioDevice::Lost(std::uint32_t deviceId) {
  if (device_ == 0 || deviceId != device_ || lost_) return false;
  // Closed only at the end: closing waits for SDL's audio thread, and the
  // game does not wait for sound.
  lost_ = true;
  return true;
}

void AudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  static_cast<AudioDevice*>(self)->mixer_.Mix({samples, count});
}

}  // namespace kit
