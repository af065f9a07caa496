// Reads and decodes one PNG file, checked before the decoder sees it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace kit {

// A new surface, or nullptr with `why` saying what is wrong with the file
// (empty, not a PNG, truncated, damaged, too large...), in one clause.
SDL_Surface* DecodePngFile(const std::string& path, std::string& why);

}  // namespace kit
