/*
 * Keeps a texture for each image file and each pair of colour and text, and copies them to the
 * renderer's current target. Prepare must have succeeded for a pass before Draw gets it, because
 * Draw looks sprites up with at(), which throws when one is absent. The textures live as long as
 * the painter, which must be destroyed before its renderer.
 */
#include "bench/floor/painter.h"

#include <SDL2/SDL_image.h>

namespace floor_program {

Painter::~Painter() {
  for (auto& [name, sprite] : images_) SDL_DestroyTexture(sprite.texture);
  for (auto& [key, sprite] : texts_) SDL_DestroyTexture(sprite.texture);
}

// Takes over the surface and frees it whether or not a texture came of it. A null surface gives
// false, so callers can pass a loader's result straight in.
bool Painter::Load(SDL_Renderer* renderer, SDL_Surface* surface, Sprite& sprite) {
  if (surface == nullptr) return false;
  sprite.texture = SDL_CreateTextureFromSurface(renderer, surface);
  sprite.width = surface->w;
  sprite.height = surface->h;
  SDL_FreeSurface(surface);
  return sprite.texture != nullptr;
}

bool Painter::Prepare(const Pass& pass, std::string& error) {
  for (const Call& call : pass.calls) {
    if (call.kind == Call::Kind::Image && !images_.contains(call.name)) {
      Sprite& sprite = images_[call.name];
      const std::string path = assetsDir_ + "/" + call.name;
      if (!Load(renderer_, IMG_Load(path.c_str()), sprite)) {
        error = "cannot load " + path + ": " + SDL_GetError();
        return false;
      }
    } else if (call.kind == Call::Kind::Text && !call.name.empty()) {
      // The colour is part of the rendered pixels, so the same text in two colours needs two
      // textures.
      const auto key = std::make_pair(call.argb, call.name);
      if (texts_.contains(key)) continue;
      // Each cast keeps the low eight bits: 0xFF102030 gives red 0x10, green 0x20 and blue 0x30.
      const SDL_Color color{static_cast<Uint8>(call.argb >> 16), static_cast<Uint8>(call.argb >> 8),
                            static_cast<Uint8>(call.argb), 255};
      if (!Load(renderer_, TTF_RenderUTF8_Solid(font_, call.name.c_str(), color), texts_[key])) {
        error = "cannot draw the text " + call.name + ": " + TTF_GetError();
        return false;
      }
    }
  }
  return true;
}

void Painter::Draw(const Pass& pass) {
  for (const Call& call : pass.calls) {
    switch (call.kind) {
      case Call::Kind::Image: {
        const Sprite& sprite = images_.at(call.name);
        const SDL_Rect at{call.x, call.y, sprite.width, sprite.height};
        SDL_RenderCopy(renderer_, sprite.texture, nullptr, &at);
        break;
      }
      case Call::Kind::Text: {
        // Prepare makes no texture for an empty text, so looking it up would throw.
        if (call.name.empty()) break;
        const Sprite& sprite = texts_.at({call.argb, call.name});
        const SDL_Rect at{call.x, call.y, sprite.width, sprite.height};
        SDL_RenderCopy(renderer_, sprite.texture, nullptr, &at);
        break;
      }
      case Call::Kind::Box: {
        const auto alpha = static_cast<Uint8>(call.argb >> 24);
        // The blend mode stays set on the renderer, so each box sets its own and none inherits the
        // last one's.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(call.argb >> 16),
                               static_cast<Uint8>(call.argb >> 8), static_cast<Uint8>(call.argb),
                               alpha);
        // The second corner lies outside the box: 10 20 30 50 fills 20 by 30 pixels, columns 10 to
        // 29.
        const SDL_Rect box{call.x, call.y, call.x2 - call.x, call.y2 - call.y};
        SDL_RenderFillRect(renderer_, &box);
        break;
      }
    }
  }
}

}  // namespace floor_program
