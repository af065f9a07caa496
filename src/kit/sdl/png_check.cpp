/*
 * Walks a PNG held in memory chunk by chunk, from the signature to IEND, and returns at the first
 * thing wrong. Each chunk's bounds are proved before its checksum is read, and the checksum before
 * its contents count. PngPixels reads fixed offsets unchecked, relying on that walk having found a
 * 13-byte IHDR first.
 */
#include "kit/sdl/png_check.h"

#include <array>
#include <cstring>

namespace kit {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Eight single-bit steps, folded into one entry so that PngCrc can take a whole byte per
    // lookup.
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr auto kCrcTable = MakeCrcTable();

std::uint32_t ReadBigEndian32(const unsigned char* p) {
  // Widened before shifting: as an int, a first byte of 0x80 or more would overflow at << 24.
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

std::uint32_t PngCrc(const unsigned char* data, std::size_t size) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint64_t PngPixels(const unsigned char* data) {
  // Signature (8), IHDR length and type (8), then width and height.
  return std::uint64_t{ReadBigEndian32(data + 16)} * std::uint64_t{ReadBigEndian32(data + 20)};
}

std::string CheckPngFile(const unsigned char* data, std::size_t size) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size == 0) return "empty file";
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    return "not a PNG file";
  }
  std::size_t at = sizeof kSignature;
  bool first = true;
  bool sawImageData = false;
  for (;;) {
    // Length, type, data, CRC: 12 bytes around the data.
    if (size - at < 12) return "truncated PNG file";
    const std::uint32_t length = ReadBigEndian32(data + at);
    const unsigned char* type = data + at + 4;
    // The subtraction cannot wrap, as at least 12 bytes are left here. With 20 left, a length of 8
    // fits and 9 is refused. The cap also keeps length + 4 below from wrapping in 32 bits.
    if (length > 0x7FFFFFFFu || size - at - 12 < length) return "truncated PNG file";
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if (PngCrc(type, length + 4) != ReadBigEndian32(type + 4 + length)) {
      return "damaged PNG file (checksum error in the " + name + " chunk)";
    }
    if (first) {
      if (name != "IHDR" || length != 13) return "damaged PNG file (no IHDR chunk first)";
      const std::uint32_t width = ReadBigEndian32(type + 4);
      const std::uint32_t height = ReadBigEndian32(type + 8);
      const std::string pixels = std::to_string(width) + "x" + std::to_string(height);
      if (width == 0 || height == 0) return "damaged PNG file (image size " + pixels + ")";
      if (width > kMaxImageSide || height > kMaxImageSide) {
        return "image too large: " + pixels + " pixels, at most " + std::to_string(kMaxImageSide) +
               " a side";
      }
      first = false;
    }
    if (name == "IDAT") sawImageData = true;
    // Bytes after IEND are not looked at.
    if (name == "IEND") return sawImageData ? "" : "damaged PNG file (no image data)";
    // Never passes size, since the chunk was found to fit, so size - at stays valid.
    at += 12 + static_cast<std::size_t>(length);
  }
}

}  // namespace kit
