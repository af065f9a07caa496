#include "kit/sdl/text_renderer.h"

#include "kit/sdl/text_cells.h"

namespace kit {

SDL_Surface* RenderTextCells(TTF_Font* font, const char* text, SDL_Color color) {
  const std::vector<TextCell> cells = LayOutCells(text);
  if (cells.empty()) return nullptr;
  const int width = cells.back().x + cells.back().width;
  SDL_Surface* line =
      SDL_CreateRGBSurfaceWithFormat(0, width, TTF_FontHeight(font), 32, SDL_PIXELFORMAT_ARGB8888);
  if (line == nullptr) return nullptr;
  SDL_FillRect(line, nullptr, 0);  // fully transparent

  for (const TextCell& cell : cells) {
    // Solid: one colour on a colour key, like the font's own pixel design.
    SDL_Surface* glyph = TTF_RenderUTF8_Solid(font, cell.glyph.c_str(), color);
    if (glyph == nullptr) continue;  // a character the font cannot draw stays blank
    const int inset = glyph->w < cell.width ? (cell.width - glyph->w) / 2 : 0;
    SDL_Rect at{cell.x + inset, 0, glyph->w, glyph->h};
    SDL_BlitSurface(glyph, nullptr, line, &at);
    SDL_FreeSurface(glyph);
  }
  return line;
}

}  // namespace kit
