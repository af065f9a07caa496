// Renders a text cell by cell in the fixed-pitch layout of text_cells.h.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace kit {

// A new ARGB surface holding the text in one opaque colour without
// anti-aliasing, transparent elsewhere; nullptr on failure. A glyph narrower
// than its cell (the font draws "※" half width) is centred in it.
SDL_Surface* RenderTextCells(TTF_Font* font, const char* text, SDL_Color color);

}  // namespace kit
