#include "kit/sdl/image_decoder.h"

#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "base/system.h"
#include "base/utf8_path.h"
#include "kit/sdl/png_check.h"

namespace kit {
namespace {

// Image files are small; anything past this is not one of ours.
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

// "" on success, else why the file could not be read.
std::string ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::ifstream in(base::PathFromUtf8(path), std::ios::binary);
  if (!in) return std::string("cannot open the file: ") + std::strerror(errno);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return "cannot read the file";
  if (static_cast<std::uintmax_t>(size) > kMaxImageFileBytes) return "file too large for an image";
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
    return "cannot read the file";
  return {};
}

// libpng prints why it rejects a file straight to stderr, and SDL_image then
// reports only "Error reading the PNG file.". While a PNG is decoded, stderr
// goes to a scratch memory file, so that reason can go into the kit's own
// single log line instead of a second, unexplained one. (The game loads its
// images on one thread, before anything else writes to stderr.) Where
// nothing is caught, SDL_image's own message stands.
class StderrCapture {
 public:
  StderrCapture() : capture_(base::CaptureStandardError()) {}
  ~StderrCapture() { Finish(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts stderr back and returns what was written to it meanwhile.
  std::string Finish() { return base::EndStandardErrorCapture(capture_); }

 private:
  base::StandardErrorCapture capture_;
};

// "libpng error: Not enough image data\n" -> "Not enough image data".
std::string LibraryMessages(const std::string& captured) {
  std::string joined;
  std::size_t start = 0;
  while (start < captured.size()) {
    std::size_t end = captured.find('\n', start);
    if (end == std::string::npos) end = captured.size();
    std::string_view line(captured.data() + start, end - start);
    for (std::string_view prefix : {"libpng error: ", "libpng warning: "}) {
      if (line.substr(0, prefix.size()) == prefix) line.remove_prefix(prefix.size());
    }
    if (!line.empty()) {
      if (!joined.empty()) joined += "; ";
      joined += line;
    }
    start = end + 1;
  }
  constexpr std::size_t kMaxLength = 300;  // it goes into a one-line message
  if (joined.size() > kMaxLength) joined = joined.substr(0, kMaxLength) + "...";
  return joined;
}

}  // namespace

SDL_Surface* DecodePngFile(const std::string& path, std::string& why, std::uint64_t pixelsLeft) {
  std::vector<unsigned char> bytes;
  why = ReadWholeFile(path, bytes);
  if (!why.empty()) return nullptr;
  // SDL_image loops for ever on some truncated files: check the structure
  // and every chunk's checksum first.
  why = CheckPngFile(bytes.data(), bytes.size());
  if (!why.empty()) return nullptr;
  if (const std::uint64_t pixels = PngPixels(bytes.data()); pixels > pixelsLeft) {
    why = "images too large together: " + std::to_string(pixels) + " more pixels, " +
          std::to_string(pixelsLeft) + " left of " + std::to_string(kMaxImagePixelsInAll);
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  std::string decoderSaid;
  if (SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
    StderrCapture capture;
    surface = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    decoderSaid = LibraryMessages(capture.Finish());
  }
  if (surface == nullptr) {
    const std::string said = decoderSaid.empty() ? std::string(IMG_GetError()) : decoderSaid;
    why = "PNG decoding error: " + said;
  }
  return surface;
}

}  // namespace kit
