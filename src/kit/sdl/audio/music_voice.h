// The music's voice in the mixer: one tune at a time, looping, at its own
// volume, with a fade at every start and stop so that it never clicks.
// Pure, like the mixer that owns it: the game's calls and the audio thread's
// reads both come under the device's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

using Samples = std::vector<std::int16_t>;

class MusicVoice {
 public:
  // 20 ms at the device's 22050 Hz: long enough that a tune cut anywhere
  // fades instead of clicking, short enough that a pause is heard at once.
  static constexpr int kFadeFrames = 441;

  // The tunes at half the output rate: each of their samples lasts two of
  // the output's, the second halfway to the next sample.
  explicit MusicVoice(std::vector<Samples> tunes = {});

  // Plays tune i from its beginning, looping; the tune already playing
  // keeps going as it is, and another fades out first. An unknown or
  // empty tune is silence.
  void Play(std::size_t tune);
  // Fades out; the next Play starts from a tune's beginning.
  void Stop();
  // Fades out and keeps the tune's place, or fades back in from there: the
  // game's pause, and the player muting the sound, each hold it.
  void Pause(bool paused);
  void Hold(bool held);
  // 0 to 100; the amplitude scales with its square, like the effects'.
  void SetVolume(int percent);
  // Tune i's samples, for a tune that arrives after the others (the page
  // fetches its tunes late); asked for already, it starts from its
  // beginning with a fade.
  void SetTune(std::size_t tune, Samples samples);

  // True while the voice adds nothing and will add nothing until asked.
  bool Silent() const;
  // The next output sample, at the volume and the fade.
  std::int64_t Next();

 private:
  bool Sounding() const {
    return current_ && *current_ < tunes_.size() && !tunes_[*current_].empty();
  }
  bool Audible() const { return Sounding() && current_ == wanted_ && !paused_ && !held_; }
  std::int64_t Sample() const;

  std::vector<Samples> tunes_;
  std::optional<std::size_t> current_;  // the tune sounding, or fading out
  std::optional<std::size_t> wanted_;   // the tune asked for
  std::size_t position_ = 0;            // in output frames: twice the tune's samples
  int fade_ = 0;                        // 0 (silent) .. kFadeFrames (full)
  bool paused_ = false;
  bool held_ = false;
  std::int64_t gain_ = 0;  // volume squared, out of 100 squared
};

}  // namespace kit
