/*
 * Mixes effect clips and music into one buffer. Each clip has a read position that Start rewinds
 * and Mix advances; a position at the clip's end means silence, so no separate flag is kept.
 */
#include "kit/sdl/audio/mixer.h"

#include <algorithm>
#include <limits>

namespace kit {
namespace {

constexpr std::int64_t kFullGain = std::int64_t{Mixer::kMaxVolume} * Mixer::kMaxVolume;

}  // namespace

Mixer::Mixer(std::vector<Samples> clips, std::vector<Samples> tunes)
    : clips_(std::move(clips)), gain_(kFullGain), music_(std::move(tunes)) {
  // Reads the member, as the parameter has been moved from; every voice begins silent.
  for (const Samples& clip : clips_) positions_.push_back(clip.size());
}

void Mixer::Start(std::size_t clip) {
  if (clip < positions_.size()) positions_[clip] = 0;
}

void Mixer::StopAll() {
  for (std::size_t i = 0; i < clips_.size(); ++i) positions_[i] = clips_[i].size();
}

void Mixer::SetVolume(int percent) {
  const std::int64_t volume = std::clamp(percent, 0, kMaxVolume);
  // Volume 50 gives 2500 of 10000, a quarter of the amplitude.
  gain_ = volume * volume;
}

bool Mixer::Playing() const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (positions_[i] < clips_[i].size()) return true;
  }
  return false;
}

void Mixer::Mix(std::span<std::int16_t> out) {
  std::fill(out.begin(), out.end(), std::int16_t{0});
  const bool effects = Playing() && gain_ != 0;
  // Stopped rather than held, so raising the volume later does not resume an effect halfway.
  if (!effects) StopAll();  // at volume 0 nothing is heard: the voices just stop
  if (!effects && music_.Silent()) return;
  constexpr std::int64_t kLow = std::numeric_limits<std::int16_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int16_t>::max();
  for (std::int16_t& sample : out) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; effects && i < clips_.size(); ++i) {
      if (positions_[i] < clips_[i].size()) sum += clips_[i][positions_[i]++];
    }
    // The music joins after the gain, so the effects' volume leaves it alone.
    const std::int64_t mixed = sum * gain_ / kFullGain + music_.Next();
    sample = static_cast<std::int16_t>(std::clamp(mixed, kLow, kHigh));
  }
}

}  // namespace kit
