#include "tools/sounds/wav_bytes.h"

namespace sounds {
namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string WavBytes(const std::vector<std::int16_t>& samples, int sampleRate) {
  constexpr std::uint32_t kHeaderAfterSize = 36;  // "WAVE", the fmt chunk, the data chunk's head
  constexpr int kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string out = "RIFF";
  Put(out, kHeaderAfterSize + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);  // fmt chunk size
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  Put(out, static_cast<std::uint32_t>(sampleRate * kBytesPerSample), 4);  // bytes per second
  Put(out, kBytesPerSample, 2);                                           // bytes per frame
  Put(out, 16, 2);                                                        // bits per sample
  out += "data";
  Put(out, dataBytes, 4);
  for (const std::int16_t sample : samples) Put(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

}  // namespace sounds
