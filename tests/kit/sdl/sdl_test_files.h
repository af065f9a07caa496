// Test helpers for the SDL kit's tests: a temporary folder, files as bytes,
// and PNG files built, cut and damaged on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/support/temp_dir.h"

namespace kit_test {

using kit::Color;

inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;
inline constexpr Color kYellow = 0xFFFFFF00;

using TempDir = testsupport::TempDir;

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> ReadBytes(const std::string& path);

// Writes a PNG whose pixel (x, y) is pixel(x, y) as 0xAARRGGBB.
void WritePng(const std::string& path, int width, int height,
              const std::function<Color(int, int)>& pixel);
void WriteSolidPng(const std::string& path, int width, int height, Color color);

// Chunk offsets of a PNG file, for building damaged copies.
struct PngChunk {
  std::size_t at;
  std::uint32_t length;
  std::string type;
};

std::vector<PngChunk> Chunks(const std::vector<unsigned char>& png);

// The image data cut in half, but every chunk whole with a correct checksum:
// only the decoder itself can notice.
std::vector<unsigned char> WithShortImageData(const std::vector<unsigned char>& png);

// The same file claiming another size in its header, checksum kept right:
// only the size check can refuse it before decoding.
std::vector<unsigned char> WithClaimedSize(std::vector<unsigned char> png, std::uint32_t width,
                                           std::uint32_t height);

int CountLines(const std::string& text);

}  // namespace kit_test
