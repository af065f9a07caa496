// Turns tones into 16-bit samples with whole-number arithmetic only, so the
// same sources give the same bytes on every machine and compiler.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sounds/sound_source.h"

namespace sounds {

// One tone placed on the sample grid of some rate: every time is a count of
// samples. The level rises over `attack`, falls over `fall` to `sustain`,
// holds, and falls to silence over the last `release` samples.
struct PlacedTone {
  Wave wave = Wave::Square;
  int dutyPercent = 50;
  std::int64_t start = 0;
  std::int64_t length = 0;
  std::int64_t attack = 1;   // at least 1
  std::int64_t fall = 0;     // 0: no fall, the level holds at full strength
  int sustainPercent = 100;  // of full strength, held after the fall
  std::int64_t release = 1;  // at least 1
  // Hundredths of a hertz. A steady tone keeps fromCentiHz; a sweep moves in
  // a straight line between the two whole-hertz pitches.
  std::int64_t fromCentiHz = 0;
  std::int64_t toCentiHz = 0;
  int volumePercent = 0;
};

// The tones summed, each at its start, clipped to 16 bits; `total` samples
// long, or as long as the last tone's end when that is later.
std::vector<std::int16_t> Render(const std::vector<PlacedTone>& tones, int rate,
                                 std::int64_t total);

// A sound effect's tones at kSampleRate; as long as the last tone's end.
std::vector<std::int16_t> Synthesize(const std::vector<Tone>& tones);

}  // namespace sounds
