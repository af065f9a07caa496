// The game's font and the texts drawn with it: each text is rendered once per
// colour and kept as a texture, so a pass draws its texts without rendering
// glyphs again.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "kit/kit.h"
#include "kit/sdl/sprite.h"

namespace kit {

class TextCache {
 public:
  TextCache() = default;
  ~TextCache() { Close(); }
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens the first font found among the configured path, the copy beside
  // the executable and the system's. "" on success, else why not.
  std::string Open(const std::string& configuredPath, const std::string& exeDir);
  // The text in that colour, rendered on first use; nullptr when it cannot be.
  const Sprite* Find(SDL_Renderer* renderer, const std::string& text, Color color);
  // Rows between the top of a rendered text and the top of its cells.
  int TopOffset() const { return topOffset_; }
  // Drops the textures and the font; before the renderer and TTF go.
  void Close();
  // Drops the textures, which belong to the renderer; the font stays.
  void DropTextures();

 private:
  struct Key {
    std::string text;
    Color color;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  TTF_Font* font_ = nullptr;
  int topOffset_ = 0;
  std::unordered_map<Key, Sprite, KeyHash> texts_;
};

}  // namespace kit
