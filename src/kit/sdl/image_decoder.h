// Reads and decodes one PNG file, checked before the decoder sees it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "kit/sdl/png_check.h"

namespace kit {

// A new surface, or nullptr with `why` saying what is wrong with the file
// (empty, not a PNG, truncated, damaged, too large...), in one clause. A
// picture of more than pixelsLeft pixels is refused before it is decoded.
SDL_Surface* DecodePngFile(const std::string& path, std::string& why,
                           std::uint64_t pixelsLeft = kMaxImagePixelsInAll);

}  // namespace kit
