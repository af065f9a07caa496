// Draws the calls of a pass with SDL's renderer and nothing else: images
// loaded once from the assets folder, each text rendered once, boxes filled
// (blended only when translucent).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "bench/floor/call_log.h"

namespace floor_program {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, std::string assetsDir, TTF_Font* font)
      : renderer_(renderer), assetsDir_(std::move(assetsDir)), font_(font) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Loads what the pass needs that is not loaded yet; false (with `error`)
  // when an image or a text cannot be made.
  bool Prepare(const Pass& pass, std::string& error);
  void Draw(const Pass& pass);

 private:
  struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  static bool Load(SDL_Renderer* renderer, SDL_Surface* surface, Sprite& sprite);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  TTF_Font* font_;
  std::map<std::string, Sprite> images_;
  std::map<std::pair<std::uint32_t, std::string>, Sprite> texts_;
};

}  // namespace floor_program
