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

  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts SDL's audio and opens the default output, silent until Start.
  // Returns "" or why there is no sound.
  std::string Open();
  // Hands the effects (clip i for voice i) to the mixer and lets the device
  // play, unless muted.
  void Start(std::vector<Samples> clips, int volume, bool muted);
  void Close();

  // Starts clip i over from its beginning. 0 when started or muted; -1 when
  // there is no device.
  int Play(std::size_t clip);
  void SetMuted(bool muted);
  // 0 to 100, from the next buffer on.
  void SetVolume(int volume);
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

  Mixer mixer_;
  std::uint32_t device_ = 0;
  bool audioStarted_ = false;
  bool muted_ = false;
  bool lost_ = false;
};

}  // namespace kit
