/*
 * Loads a WAV file whole, converts it in one buffer to 16-bit mono at the asked rate, and copies
 * the result into samples. Size is checked before reading and duration after conversion, when the
 * sample count is known. Each failure fills in why and returns nullopt; on success why is left as
 * it was.
 */
#include "kit/sdl/audio/wav_clip.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

namespace kit {
namespace {

// An effect is a second or so and a tune a minute or two; these stop a
// stray huge file from filling memory before the game even starts.
constexpr Sint64 kMaxFileBytes = Sint64{16} * 1024 * 1024;

struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::optional<Samples> LoadWavClip(const std::string& path, int rate, std::string& why,
                                   int maxSeconds) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) {
    why = SDL_GetError();
    return std::nullopt;
  }
  if (SDL_RWsize(file) > kMaxFileBytes) {
    SDL_RWclose(file);
    why = "larger than " + std::to_string(kMaxFileBytes / (Sint64{1024} * 1024)) + " MB";
    return std::nullopt;
  }
  SDL_AudioSpec fileFormat{};
  WavBuffer wav;
  Uint32 length = 0;
  // The 1 hands the file to SDL, which closes it even when loading fails, so no path below closes
  // it.
  if (SDL_LoadWAV_RW(file, 1, &fileFormat, &wav.data, &length) == nullptr) {
    why = SDL_GetError();
    return std::nullopt;
  }

  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq, AUDIO_S16SYS,
                        1, rate) < 0) {
    why = std::string("cannot convert: ") + SDL_GetError();
    return std::nullopt;
  }
  // SDL converts in place, and the data may grow on the way, so the buffer must hold length times
  // len_mult bytes, not just the input.
  const std::size_t room =
      static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult);
  std::unique_ptr<Uint8[]> buffer(new Uint8[room > 0 ? room : 1]);
  std::memcpy(buffer.get(), wav.data, length);
  cvt.buf = buffer.get();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
    why = std::string("cannot convert: ") + SDL_GetError();
    return std::nullopt;
  }
  const std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
  const std::size_t count = bytes / sizeof(std::int16_t);
  // At a rate of 22050 and 10 seconds the limit is 220500 samples; a clip of exactly that length
  // still passes.
  if (count > static_cast<std::size_t>(rate) * static_cast<std::size_t>(maxSeconds)) {
    why = "longer than " + std::to_string(maxSeconds) + " s";
    return std::nullopt;
  }
  Samples samples(count);
  std::memcpy(samples.data(), buffer.get(), count * sizeof(std::int16_t));
  return samples;
}

}  // namespace kit
