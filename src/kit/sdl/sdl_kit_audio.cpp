// Sound for the window: the audio device started and stopped with the kit,
// the effects loaded from the sounds/ folder beside the images and the tunes
// from the music/ folder, M switching
// the sound off and on (and saving the choice), and a device that goes away
// left silent. The game never waits for any of it: in a page the tunes
// arrive after the first picture, and each plays once it is there.
#include <SDL2/SDL.h>

#include <optional>
#include <string_view>

#include "base/log_line.h"
#include "kit/sdl/asset_paths.h"
#include "kit/sdl/audio/wav_clip.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_kit_impl.h"

#ifdef __EMSCRIPTEN__
#include "kit/sdl/browser_page.h"
#endif

namespace kit {
namespace {

// A kit key like the pause keys: it never reaches the game.
constexpr SDL_Scancode kMuteKey = SDL_SCANCODE_M;

// A tune is a minute or two; the files hold 16-bit mono at kMusicRate.
constexpr int kMaxTuneSeconds = 300;

// The file's samples, or none (named in one line) when it is missing or
// bad: the others still play.
Samples LoadClip(const std::vector<std::string>& dirs, const std::string& name, int rate,
                 int maxSeconds) {
  const std::optional<std::string> path = FindFirstFile(CandidatePaths(dirs, name));
  if (!path) {
    base::LogLine(base::Printable("sound \"" + name +
                                  "\" not loaded (not found in: " + DescribeDirs(dirs) + ")"));
    return {};
  }
  std::string why;
  std::optional<Samples> samples = LoadWavClip(*path, rate, why, maxSeconds);
  if (!samples) {
    base::LogLine("sound \"" + name + "\" not loaded (" + base::Printable(*path) + ": " +
                  base::Excerpt(why) + ")");
    return {};
  }
  return std::move(*samples);
}

Samples LoadEffect(const std::vector<std::string>& dirs, Sound sound) {
  return LoadClip(dirs, std::string("sounds/") + SoundName(sound) + ".wav", AudioDevice::kRate, 10);
}

Samples LoadTune(const std::vector<std::string>& dirs, Tune tune) {
  return LoadClip(dirs, std::string("music/") + TuneName(tune) + ".wav", AudioDevice::kMusicRate,
                  kMaxTuneSeconds);
}

}  // namespace

void SdlKitImpl::StartAudio() {
  if (const std::string why = audio.Open(); !why.empty()) {
    audio.SetMuted(options.settings.mute);
    base::LogLine("no sound (" + base::Excerpt(why) + "); playing on without it");
    return;
  }
  const std::vector<std::string> dirs = ImageDirs();
  std::vector<Samples> clips;
  clips.reserve(kSoundCount);
  for (int i = 0; i < kSoundCount; ++i) clips.push_back(LoadEffect(dirs, static_cast<Sound>(i)));
  std::vector<Samples> tunes(kTuneCount);
#ifdef __EMSCRIPTEN__
  // The page's first download holds no tune: they are fetched from here on,
  // the title's first, and taken as they come (TakeArrivedTunes).
  std::vector<std::string> names;
  for (int i = 0; i < kTuneCount; ++i) names.emplace_back(TuneName(static_cast<Tune>(i)));
  browser::FetchTunes(names);
#else
  for (int i = 0; i < kTuneCount; ++i)
    tunes[static_cast<std::size_t>(i)] = LoadTune(dirs, static_cast<Tune>(i));
#endif
  audio.SetMusicVolume(options.settings.music);
  audio.Start(std::move(clips), options.settings.volume, options.settings.mute, std::move(tunes));
}

#ifdef __EMSCRIPTEN__
void SdlKitImpl::TakeArrivedTunes() {
  if (!audio.Working()) return;
  for (std::string name = browser::TakeArrivedTune(); !name.empty();
       name = browser::TakeArrivedTune()) {
    for (int i = 0; i < kTuneCount; ++i) {
      const auto tune = static_cast<Tune>(i);
      if (name != std::string_view(TuneName(tune))) continue;
      audio.SetTune(static_cast<std::size_t>(i), LoadTune(ImageDirs(), tune));
    }
  }
}
#endif

void SdlKitImpl::StopAudio() { audio.Close(); }

bool SdlKitImpl::HandleAudioEvent(const SDL_Event& event) {
  if (event.type == SDL_AUDIODEVICEREMOVED) {
    if (event.adevice.iscapture == 0 && audio.Lost(event.adevice.which)) {
      base::LogLine("the sound device went away; playing on without sound");
    }
    return true;
  }
  if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) ||
      event.key.keysym.scancode != kMuteKey) {
    return false;
  }
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    audio.SetMuted(!audio.Muted());
    options.settings.mute = audio.Muted();
    SaveChoice(&settings::Settings::mute);
  }
  return true;
}

int SdlKit::PlaySound(Sound sound) {
  Impl& k = *impl_;
  if (!k.Running()) return -1;
  return k.audio.Play(static_cast<std::size_t>(sound));
}

int SdlKit::PlayMusic(Tune tune) {
  Impl& k = *impl_;
  if (!k.Running()) return -1;
  return k.audio.PlayMusic(static_cast<std::size_t>(tune));
}

int SdlKit::StopMusic() {
  Impl& k = *impl_;
  if (!k.Running()) return -1;
  return k.audio.StopMusic();
}

int SdlKit::PauseMusic(bool paused) {
  Impl& k = *impl_;
  if (!k.Running()) return -1;
  return k.audio.PauseMusic(paused);
}

void SdlKit::SetMusicVolume(int percent) { impl_->audio.SetMusicVolume(percent); }

}  // namespace kit
