// The game's sound on SDL's audio device: a small mixer that SDL's audio
// thread reads, and a voice started per request. Whatever fails leaves the
// game silent; nothing here ever stops it or holds a pass up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/sdl/audio/mixer.h"

namespace kit {

class AudioDevice {
 public:
  // The effects are made at this rate, and the device is asked for it; SDL
  // converts for hardware that runs at another.
  static constexpr int kRate = 22050;
  // 256 frames at 22050 Hz is 11.6 ms: an effect asked for starts within one
  // buffer, well inside the 16.7 ms a pass lasts.
  static constexpr int kBufferFrames = 256;
  // The tunes are made at half the rate (MusicVoice plays each sample
  // twice over), which halves the files the game ships.
  static constexpr int kMusicRate = kRate / 2;
  // The music's volume until the game sets one.
  static constexpr int kDefaultMusicVolume = 80;

  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts SDL's audio and opens the default output, silent until Start.
  // Returns "" or why there is no sound.
  std::string Open();
  // Hands the effects (clip i for voice i) and the tunes (at kMusicRate) to
  // the mixer and lets the device play, unless muted.
  void Start(std::vector<Samples> clips, int volume, bool muted, std::vector<Samples> tunes = {});
  void Close();

  // Starts clip i over from its beginning. 0 when started or muted; -1 when
  // there is no device.
  int Play(std::size_t clip);
  // Muting stops the effects at once and fades the music out, keeping its
  // place for when the sound comes back.
  void SetMuted(bool muted);
  // 0 to 100, from the next buffer on.
  void SetVolume(int volume);
  // The music: see MusicVoice. Each returns 0, or -1 when there is no
  // device; muted, the music keeps its place silently.
  int PlayMusic(std::size_t tune);
  int StopMusic();
  int PauseMusic(bool paused);
  void SetMusicVolume(int volume);
  // Hands tune i to the mixer after Start: see MusicVoice::SetTune.
  int SetTune(std::size_t tune, Samples samples);
  bool Muted() const { return muted_; }
  // The device SDL says was removed: true when it was this one, which is
  // silent from then on.
  bool Lost(std::uint32_t deviceId);
  // Not lost, and open.
  bool Working() const { return device_ != 0 && !lost_; }
  // SDL's number for the open device; 0 when none is open.
  std::uint32_t Id() const { return device_; }

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);
  // Runs change on the music's voice under the device's lock.
  template <typename Change>
  int ChangeMusic(Change change);

  Mixer mixer_;
  std::uint32_t device_ = 0;
  bool audioStarted_ = false;
  bool muted_ = false;
  bool lost_ = false;
  // Kept for a mixer made later, at Start.
  int musicVolume_ = kDefaultMusicVolume;
};

}  // namespace kit
