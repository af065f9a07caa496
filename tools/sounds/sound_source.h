// The text source of one sound effect: a list of tones, each a block of
// `field value` lines. See README.md for the format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sounds/source_error.h"

namespace sounds {

// Every effect is made at this rate, 16-bit mono.
inline constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Noise };

struct Tone {
  Wave wave = Wave::Square;
  int dutyPercent = 50;  // square only: the share of each period spent high
  int startMs = 0;       // from the start of the effect
  int lengthMs = 0;
  int fromHz = 0;  // the pitch sweeps in a straight line from fromHz to toHz
  int toHz = 0;
  int attackMs = 0;  // rising from silence at the start
  int decayMs = 0;   // falling to silence at the end
  int volumePercent = 0;
};

// Reads the text of a source; fileName only names it in errors. Throws
// SourceError at the first mistake.
std::vector<Tone> ParseSoundSource(std::string_view text, const std::string& fileName);

}  // namespace sounds
