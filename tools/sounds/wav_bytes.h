// The bytes of a 16-bit mono PCM WAV file, written out field by field so
// they do not depend on the machine's byte order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

std::string WavBytes(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace sounds
