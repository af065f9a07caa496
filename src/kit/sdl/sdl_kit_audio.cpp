// Sound for the window: the audio device started and stopped with the kit,
// the effects loaded from the sounds/ folder beside the images, M switching
// the sound off and on (and saving the choice), and a device that goes away
// left silent. The game never waits for any of it.
#include <SDL2/SDL.h>

#include <optional>

#include "base/log_line.h"
#include "kit/sdl/asset_paths.h"
#include "kit/sdl/audio/wav_clip.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_kit_impl.h"

namespace kit {
namespace {

// A kit key like the pause keys: it never reaches the game.
constexpr SDL_Scancode kMuteKey = SDL_SCANCODE_M;

// The effect's samples, or none (named in one line) when its file is
// missing or bad: the others still play.
Samples LoadEffect(const std::vector<std::string>& dirs, Sound sound) {
  const std::string name = std::string("sounds/") + SoundName(sound) + ".wav";
  const std::optional<std::string> path = FindFirstFile(CandidatePaths(dirs, name));
  if (!path) {
    base::LogLine(base::Printable("sound \"" + name +
                                  "\" not loaded (not found in: " + DescribeDirs(dirs) + ")"));
    return {};
  }
  std::string why;
  std::optional<Samples> samples = LoadWavClip(*path, AudioDevice::kRate, why);
  if (!samples) {
    base::LogLine("sound \"" + name + "\" not loaded (" + base::Printable(*path) + ": " +
                  base::Excerpt(why) + ")");
    return {};
  }
  return std::move(*samples);
}

}  // namespace

void SdlKitImpl::StartAudio() {
  if (const std::string why = audio.Open(); !why.empty()) {
    audio.SetMuted(options.settings.mute);
    base::LogLine("no sound (" + base::Excerpt(why) + "); playing on without it");
    return;
  }
  const std::vector<std::string> dirs =
      options.imageDirs.empty() ? DefaultImageDirs(exeDir) : options.imageDirs;
  std::vector<Samples> clips;
  clips.reserve(kSoundCount);
  for (int i = 0; i < kSoundCount; ++i) clips.push_back(LoadEffect(dirs, static_cast<Sound>(i)));
  audio.Start(std::move(clips), options.settings.volume, options.settings.mute);
}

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

}  // namespace kit
