// Sums the sound effects that are playing, and the music, into 16-bit
// samples. Pure: the
// audio device calls Mix from its own thread and the game calls Start, both
// under the device's lock; nothing here knows of SDL or of time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/sdl/audio/music_voice.h"

namespace kit {

class Mixer {
 public:
  static constexpr int kMaxVolume = 100;

  // One voice per clip: clip i plays on voice i, so an effect asked for
  // again while it plays starts over instead of piling up.
  explicit Mixer(std::vector<Samples> clips = {}, std::vector<Samples> tunes = {});

  // Starts clip i from its beginning; an empty or unknown clip plays nothing.
  void Start(std::size_t clip);
  void StopAll();
  // 0 to 100; the amplitude scales with its square, so that each step
  // sounds about as big as the next. Out-of-range values are clamped.
  void SetVolume(int percent);
  bool Playing() const;

  // The music's voice, with a volume of its own.
  MusicVoice& Music() { return music_; }

  // Fills out with the sum of the playing voices at the volume, and the
  // music at its own, clamped to 16 bits; voices that run out stop.
  // Silence when none plays.
  void Mix(std::span<std::int16_t> out);

 private:
  std::vector<Samples> clips_;
  std::vector<std::size_t> positions_;  // per voice; at the clip's end when silent
  std::int64_t gain_ = 0;               // volume squared, out of kMaxVolume squared
  MusicVoice music_;
};

}  // namespace kit
