#include "kit/sdl/text_cache.h"

#include <optional>
#include <vector>

#include "kit/sdl/asset_paths.h"
#include "kit/sdl/sdl_color.h"
#include "kit/sdl/text_renderer.h"

namespace kit {
namespace {

constexpr int kFontPixels = 16;
// The game shows about fifteen texts; a score or timer that changes every
// pass would otherwise grow the cache without end.
constexpr std::size_t kMaxCachedTexts = 256;

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
  return std::hash<std::string>{}(key.text) ^
         (std::hash<Color>{}(key.color) * 0x9E3779B97F4A7C15ull);
}

std::string TextCache::Open(const std::string& configuredPath, const std::string& exeDir) {
  Close();
  const std::vector<std::string> candidates = FontCandidates(configuredPath, exeDir);
  const std::optional<std::string> path = FindFirstFile(candidates);
  if (!path) {
    std::string tried;
    for (const std::string& candidate : candidates)
      tried += (tried.empty() ? "" : ", ") + candidate;
    return "cannot open the font unifont_jp.otf: no such file (tried " + tried +
           "; the fonts-unifont package provides it)";
  }
  font_ = TTF_OpenFont(path->c_str(), kFontPixels);
  if (font_ == nullptr) return "cannot open the font " + *path + ": " + TTF_GetError();

  // Unifont is drawn on a pixel grid; monochrome hinting keeps every glyph
  // an exact 8 or 16 pixels wide with no blurred edges.
  TTF_SetFontHinting(font_, TTF_HINTING_MONO);

  // The full block fills a whole cell, so its top tells where a cell starts
  // within a rendered line; texts are shifted up by that much.
  constexpr Uint32 kFullBlock = 0x2588;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphIsProvided32(font_, kFullBlock) &&
      TTF_GlyphMetrics32(font_, kFullBlock, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    topOffset_ = TTF_FontAscent(font_) - maxY;
  }
  return {};
}

const Sprite* TextCache::Find(SDL_Renderer* renderer, const std::string& text, Color color) {
  Key key{text, color};
  auto found = texts_.find(key);
  if (found != texts_.end()) return &found->second;
  if (font_ == nullptr) return nullptr;

  SDL_Surface* surface = RenderTextCells(font_, text.c_str(), ToSdlColor(color));
  if (surface == nullptr) return nullptr;
  Sprite sprite;
  sprite.width = surface->w;
  sprite.height = surface->h;
  sprite.texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (sprite.texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
  if (texts_.size() >= kMaxCachedTexts) DropTextures();
  return &texts_.emplace(std::move(key), sprite).first->second;
}

void TextCache::DropTextures() {
  for (auto& [key, sprite] : texts_) SDL_DestroyTexture(sprite.texture);
  texts_.clear();
}

void TextCache::Close() {
  DropTextures();
  if (font_ != nullptr) TTF_CloseFont(font_);
  font_ = nullptr;
  topOffset_ = 0;
}

}  // namespace kit
