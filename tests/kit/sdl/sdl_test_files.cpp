/*
 * Writes PNG files through SDL and edits PNG bytes held in memory. The two editing functions find
 * their place through Chunks, change the bytes there and recompute the checksum with kit::PngCrc,
 * so the chunk still looks intact. ReadBytes and WriteBytes join the two halves: a picture can be
 * written, read back, altered as a copy and saved again.
 */
#include "tests/kit/sdl/sdl_test_files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "kit/sdl/png_check.h"

namespace kit_test {

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WritePng(const std::string& path, int width, int height,
              const std::function<Color(int, int)>& pixel) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // A fatal assertion returns from this function alone, before the null surface is used; the
  // calling test runs on.
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface row may be longer than width * 4.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
  }
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

void WriteSolidPng(const std::string& path, int width, int height, Color color) {
  WritePng(path, width, height, [color](int, int) { return color; });
}

std::vector<PngChunk> Chunks(const std::vector<unsigned char>& png) {
  std::vector<PngChunk> chunks;
  // Starts after the 8-byte PNG signature. A chunk takes 12 bytes besides its data: length, type
  // and checksum, 4 each.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) |
                                 (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    chunks.push_back({at, length,
                      std::string(png.begin() + static_cast<long>(at) + 4,
                                  png.begin() + static_cast<long>(at) + 8)});
    at += 12 + length;
  }
  return chunks;
}

std::vector<unsigned char> WithShortImageData(const std::vector<unsigned char>& png) {
  for (const PngChunk& chunk : Chunks(png)) {
    if (chunk.type != "IDAT") continue;
    // Only the first IDAT is cut, rounding down: 101 bytes keep 50.
    const std::uint32_t kept = chunk.length / 2;
    std::vector<unsigned char> out(png.begin(), png.begin() + static_cast<long>(chunk.at));
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<unsigned char>(kept >> shift));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), png.begin() + static_cast<long>(chunk.at) + 4,
               png.begin() + static_cast<long>(chunk.at + 8 + kept));
    // A PNG checksum covers type and data but not the length, hence typeAt and the 4 extra bytes.
    const std::uint32_t crc = kit::PngCrc(out.data() + typeAt, kept + 4);
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<unsigned char>(crc >> shift));
    // Resumes after the old data and old checksum, so later chunks follow unchanged.
    out.insert(out.end(), png.begin() + static_cast<long>(chunk.at + 12 + chunk.length), png.end());
    return out;
  }
  return png;
}

std::vector<unsigned char> WithClaimedSize(std::vector<unsigned char> png, std::uint32_t width,
                                           std::uint32_t height) {
  // Needs a PNG with at least one chunk. The offset is 8, so width lies at 16, height at 20 and
  // the checksum at 29.
  const std::size_t header = Chunks(png)[0].at;  // IHDR: length, type, width, height, ...
  for (int i = 0; i < 4; ++i) {
    png[header + 8 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
    png[header + 12 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
  }
  const std::uint32_t crc = kit::PngCrc(png.data() + header + 4, 4 + 13);
  for (int i = 0; i < 4; ++i) {
    png[header + 21 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  }
  return png;
}

// Counts newline characters, so "a\nb" gives 1.
int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace kit_test
