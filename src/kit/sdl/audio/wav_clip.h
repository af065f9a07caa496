// Reading a sound effect from a WAV file into the samples the mixer plays.
#pragma once

#include <optional>
#include <string>

#include "kit/sdl/audio/mixer.h"

namespace kit {

// The file's sound as 16-bit mono samples at `rate`, whatever sample format,
// rate and channels the WAV file has (SDL converts). nullopt, with the
// reads, or is too big or longer than maxSeconds (a sound effect's 10 by
// default; a tune's a few minutes).
std::optional<Samples> LoadWavClip(const std::string& path, int rate, std::string& why,
                                   int maxSeconds = 10);

}  // namespace kit
