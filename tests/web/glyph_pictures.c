/* Draws characters as the game's text cache does (unifont_jp.otf at 16
 * pixels, monochrome hinting, one character at a time with
 * TTF_RenderUTF8_Solid) and prints, for each, whether the font has it, its
 * metrics and a digest of its pixels. Built once against the desktop's SDL2_ttf
 * and once with emscripten against the page's, the two outputs must be the
 * same: the page's trimmed FreeType then draws every text as the desktop does.
 *
 *   glyph_pictures FONT CODE_POINTS   (a file of hexadecimal code points, one a line)
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>

/* The UTF-8 form of code point c, which must be below 0x110000. */
static void Utf8(unsigned long c, char out[5]) {
  int length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  static const unsigned char kLead[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  for (int i = length - 1; i > 0; --i, c >>= 6) out[i] = (char)(0x80 | (c & 0x3F));
  out[0] = (char)(kLead[length] | c);
  out[length] = 0;
}

/* FNV-1a over which pixels are drawn (the colour key is 0), row by row. */
static unsigned long Digest(const SDL_Surface* s) {
  unsigned long h = 2166136261ul;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = (const Uint8*)s->pixels + y * s->pitch;
    for (int x = 0; x < s->w; ++x) h = ((h ^ (row[x] != 0)) * 16777619ul) & 0xFFFFFFFFul;
  }
  return h;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: glyph_pictures FONT CODE_POINTS\n");
    return 2;
  }
  FILE* list = fopen(argv[2], "r");
  if (list == NULL || TTF_Init() != 0) return 1;
  TTF_Font* font = TTF_OpenFont(argv[1], 16);
  if (font == NULL) {
    fprintf(stderr, "cannot open %s: %s\n", argv[1], TTF_GetError());
    return 1;
  }
  TTF_SetFontHinting(font, TTF_HINTING_MONO);
  printf("font height %d ascent %d descent %d\n", TTF_FontHeight(font), TTF_FontAscent(font),
         TTF_FontDescent(font));
  const SDL_Color white = {255, 255, 255, 255};
  unsigned long c;
  while (fscanf(list, "%lx", &c) == 1) {
    char text[5];
    Utf8(c, text);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    const int provided = TTF_GlyphIsProvided32(font, (Uint32)c) != 0;
    const int metrics = TTF_GlyphMetrics32(font, (Uint32)c, &minX, &maxX, &minY, &maxY, &advance);
    SDL_Surface* glyph = TTF_RenderUTF8_Solid(font, text, white);
    printf("U+%04lX provided %d metrics %d %d %d %d %d %d", c, provided, metrics, minX, maxX, minY,
           maxY, advance);
    if (glyph == NULL) {
      printf(" not drawn\n");
      continue;
    }
    printf(" drawn %dx%d %08lx\n", glyph->w, glyph->h, Digest(glyph));
    SDL_FreeSurface(glyph);
  }
  TTF_CloseFont(font);
  TTF_Quit();
  return 0;
}
