/*
 * Play and Stop only note the wanted tune; Next moves the voice toward it, one output sample per
 * call. While current and wanted differ the fade falls a step per call, and the tune changes only
 * at 0, so the new one rises from silence. Pause and Hold drive the same fade but keep the
 * position.
 */
#include "kit/sdl/audio/music_voice.h"

#include <algorithm>
#include <utility>

namespace kit {
namespace {

constexpr std::int64_t kMaxVolume = 100;
constexpr std::int64_t kFullGain = kMaxVolume * kMaxVolume;
constexpr int kDefaultVolume = 80;

}  // namespace

MusicVoice::MusicVoice(std::vector<Samples> tunes)
    : tunes_(std::move(tunes)), gain_(std::int64_t{kDefaultVolume} * kDefaultVolume) {}

void MusicVoice::Play(std::size_t tune) {
  if (wanted_ == tune) return;
  wanted_ = tune;
  if (current_ != tune) paused_ = false;
}

void MusicVoice::Stop() { wanted_.reset(); }

void MusicVoice::Pause(bool paused) { paused_ = paused; }

void MusicVoice::Hold(bool held) { held_ = held; }

void MusicVoice::SetVolume(int percent) {
  const std::int64_t volume = std::clamp<std::int64_t>(percent, 0, kMaxVolume);
  gain_ = volume * volume;
}

void MusicVoice::SetTune(std::size_t tune, Samples samples) {
  if (tune >= tunes_.size()) tunes_.resize(tune + 1);
  tunes_[tune] = std::move(samples);
  if (current_ == tune) {
    position_ = 0;
    fade_ = 0;
  }
}

bool MusicVoice::Silent() const {
  if (fade_ > 0) return false;
  if (current_ != wanted_) return !wanted_;  // a new tune starts at once
  return !Audible();
}

std::int64_t MusicVoice::Sample() const {
  const Samples& tune = tunes_[*current_];
  const std::size_t i = position_ / 2;
  if (position_ % 2 == 0) return tune[i];
  // Odd positions fall between samples: position 5 averages samples 2 and 3. The modulo pairs the
  // last sample with the first, so the loop joins smoothly.
  return (std::int64_t{tune[i]} + tune[(i + 1) % tune.size()]) / 2;
}

std::int64_t MusicVoice::Next() {
  if (fade_ == 0 && current_ != wanted_) {
    current_ = wanted_;
    position_ = 0;
  }
  if (!Sounding()) return 0;
  fade_ = std::clamp(fade_ + (Audible() ? 1 : -1), 0, kFadeFrames);
  if (fade_ == 0) return 0;  // held in place, or about to change
  // At volume 50 the gain is 2500, so a sample of 8000 at full fade gives 2000.
  const std::int64_t value = Sample() * fade_ / kFadeFrames * gain_ / kFullGain;
  position_ = (position_ + 1) % (tunes_[*current_].size() * 2);
  return value;
}

}  // namespace kit
