// Turns tones into 16-bit samples with whole-number arithmetic only, so the
// same sources give the same bytes on every machine and compiler.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sounds/sound_source.h"

namespace sounds {

// The tones summed, each at its start, clipped to 16 bits; as long as the
// last tone's end.
std::vector<std::int16_t> Synthesize(const std::vector<Tone>& tones);

}  // namespace sounds
