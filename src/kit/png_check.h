// Whether the bytes of an image file are a whole, undamaged PNG, checked
// before any decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

// Largest image side accepted; the game's images are a few hundred pixels,
// so anything bigger is a wrong file rather than a picture.
inline constexpr std::uint32_t kMaxImageSide = 16384;

// "" when data holds a whole, undamaged PNG file (signature, IHDR first,
// every chunk inside the data with a correct checksum, an IDAT, an IEND),
// otherwise why not, e.g. "truncated PNG file". SDL_image's PNG reader loops
// forever on a file cut short, so nothing reaches it unchecked.
std::string CheckPngFile(const unsigned char* data, std::size_t size);

// The CRC-32 PNG chunks carry (over chunk type and data).
std::uint32_t PngCrc(const unsigned char* data, std::size_t size);

}  // namespace kit
