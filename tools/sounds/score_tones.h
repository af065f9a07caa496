// A score laid out in time: every note and hit as a tone on the sample grid
// of kMusicRate, ready for the synthesiser.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sounds/score_source.h"
#include "tools/sounds/synth.h"

namespace sounds {

// The samples from the start of the tune to the start of step `step`.
std::int64_t StepStart(const Score& score, std::int64_t step);

// The tune's length in samples: its rows end to end. The tune loops there.
std::int64_t ScoreLength(const Score& score);

// Every note and hit. None runs past the tune's end, and each starts and
// ends in silence, so the loop joins without a click.
std::vector<PlacedTone> ScoreTones(const Score& score);

// Pitch in hundredths of a hertz of a key (60 is middle C), equal temperament
// from A4 = 440 Hz.
std::int64_t KeyCentiHz(int key);

}  // namespace sounds
