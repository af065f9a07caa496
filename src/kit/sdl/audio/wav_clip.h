// Reading a sound effect from a WAV file into the samples the mixer plays.
#pragma once

#include <optional>
#include <string>

#include "kit/sdl/audio/mixer.h"

namespace kit {

// The file's sound as 16-bit mono samples at `rate`, whatever sample format,
// rate and channels the WAV file has (SDL converts). nullopt, with the
// reason in why, for a file that cannot be read, is not a WAV file SDL
// reads, or is too big or too long for a sound effect.
std::optional<Samples> LoadWavClip(const std::string& path, int rate, std::string& why);

}  // namespace kit
