// Whether the bytes of an image file are a whole, undamaged PNG, checked
// before any decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

// Largest image side accepted. The game's images are a few hundred pixels;
// a picture decodes to 4 bytes a pixel, so a small file claiming 16384 x 16384
// would cost a gigabyte and many seconds before anything could refuse it.
inline constexpr std::uint32_t kMaxImageSide = 4096;

// Largest number of pixels all of one kit's images may hold together: one
// picture of the largest size, or many of the game's own. Each side's limit
// alone would let a few files of a few kilobytes take gigabytes.
inline constexpr std::uint64_t kMaxImagePixelsInAll =
    std::uint64_t{kMaxImageSide} * std::uint64_t{kMaxImageSide};

// "" when data holds a whole, undamaged PNG file (signature, IHDR first with
// a size of at most kMaxImageSide a side, every chunk inside the data with a
// correct checksum, an IDAT, an IEND), otherwise why not, e.g. "truncated PNG
// file". SDL_image's PNG reader loops forever on a file cut short, so nothing
// reaches it unchecked; the size is read from the header, before any pixel
// is decoded.
std::string CheckPngFile(const unsigned char* data, std::size_t size);

// Width times height from the header of data that CheckPngFile passed.
std::uint64_t PngPixels(const unsigned char* data);

// The CRC-32 PNG chunks carry (over chunk type and data).
std::uint32_t PngCrc(const unsigned char* data, std::size_t size);

}  // namespace kit
