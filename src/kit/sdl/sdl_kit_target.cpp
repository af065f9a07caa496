// Where a pass draws. The software renderer showing the picture at its own
// size draws straight into the window's surface, which outlives a present:
// no canvas, no copy. Every other case draws onto the canvas, which the
// present enlarges into the window; it is made the first time it is needed.
//
// A window's surface is made afresh when the window changes size, and the
// picture on it is lost. A pass that draws a whole picture does not mind; a
// pass that draws over the last one (the pause menu) needs it back. So a
// present that shows such a picture, and an inactive hold's first, keep a
// copy, and a lost picture comes back from it.
#include <SDL2/SDL.h>

#include "base/log_line.h"
#include "kit/player/picture_place.h"
#include "kit/sdl/sdl_kit_impl.h"
#ifdef __EMSCRIPTEN__
#include "kit/sdl/browser_page.h"
#endif

namespace kit {

void SdlKitImpl::PrepareDrawing(bool wholePicture) {
  if (targetStale) ChooseTarget();
  if (pictureLost && !wholePicture) RestoreKept();
  pictureLost = false;
}

SDL_Point SdlKitImpl::OutputSize() const {
  // While the canvas is the target, SDL answers with the canvas's size.
  int width = kScreenWidth, height = kScreenHeight;
  if (SDL_GetRenderTarget(renderer) == nullptr) {
    SDL_GetRendererOutputSize(renderer, &width, &height);
  } else {
    SDL_GetWindowSizeInPixels(window, &width, &height);
  }
  return SDL_Point{width, height};
}

void SdlKitImpl::CheckOutputSize() {
  // SDL does not report every change of size as an event (not one it made
  // itself before the window was shown), so the size is looked at too.
  const SDL_Point size = OutputSize();
  if (size.x == targetSize.x && size.y == targetSize.y) return;
  targetStale = true;
  if (direct) pictureLost = true;
}

void SdlKitImpl::ChooseTarget() {
  targetStale = false;
  targetSize = OutputSize();
  rendererCost.Restart(ProcessCpuSeconds());
  const PicturePlace p = PlacePicture(targetSize.x, targetSize.y, options.settings.scaling);
#ifdef __EMSCRIPTEN__
  browser::NotePicturePlace(p.x, p.y, p.width, p.height);
#endif
  const bool ownSize = p.factor == 1 && p.width == kScreenWidth && p.height == kScreenHeight;
  // Without a canvas a software window still shows the picture: unscaled,
  // in its middle.
  // The touch controls are drawn over the window, so the picture goes
  // through the canvas while they show.
  const bool wantDirect = softwareWindow && ((ownSize && !touchShown) || !MakeCanvas());
  const SDL_Rect newPlace =
      ownSize ? SDL_Rect{p.x, p.y, kScreenWidth, kScreenHeight}
              : SDL_Rect{(targetSize.x - kScreenWidth) / 2, (targetSize.y - kScreenHeight) / 2,
                         kScreenWidth, kScreenHeight};
  if (wantDirect) {
    if (!direct) {
      // The canvas, if any, holds the picture so far: it goes into the
      // window once.
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderSetViewport(renderer, nullptr);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderSetViewport(renderer, &newPlace);
      if (canvas != nullptr) SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
      pictureLost = false;
    } else {
      SDL_RenderSetViewport(renderer, &newPlace);
    }
    direct = true;
    directPlace = newPlace;
    return;
  }
  if (!MakeCanvas()) return;  // a GPU renderer without one is refused where it is made
  if (direct) {
    // The picture goes onto the canvas: from the window while it still holds
    // it, else from the kept copy.
    if (!pictureLost) KeepPicture();
    // SDL gives the window back its viewport with it: the whole window.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderTarget(renderer, canvas);
    if (keptValid) SDL_RenderCopy(renderer, kept, nullptr, nullptr);
    pictureLost = false;
  }
  direct = false;
  directPlace = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
  SDL_SetRenderTarget(renderer, canvas);
}

bool SdlKitImpl::MakeCanvas() {
  if (canvas != nullptr) return true;
  canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             kScreenWidth, kScreenHeight);
  if (canvas == nullptr) {
    base::LogLine("cannot make the window's picture: " + base::Excerpt(SDL_GetError()));
    return false;
  }
  // Pixels stay square and sharp at every whole factor.
  SDL_SetTextureScaleMode(canvas, SDL_ScaleModeNearest);
  return true;
}

void SdlKitImpl::KeepPicture() {
  if (!direct) return;
  if (kept == nullptr) {
    kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             kScreenWidth, kScreenHeight);
    if (kept == nullptr) return;
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(kept, nullptr, &pixels, &pitch) != 0) return;
  keptValid = ReadBackBuffer(SDL_Rect{0, 0, kScreenWidth, kScreenHeight}, pixels, pitch);
  SDL_UnlockTexture(kept);
}

void SdlKitImpl::RestoreKept() {
  if (!direct) return;
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderSetViewport(renderer, &directPlace);
  if (keptValid) SDL_RenderCopy(renderer, kept, nullptr, nullptr);
}

void SdlKitImpl::ForgetTarget() {
  if (kept != nullptr) SDL_DestroyTexture(kept);
  kept = nullptr;
  keptValid = false;
  direct = false;
  targetStale = true;
  pictureLost = false;
  directPlace = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
  targetSize = SDL_Point{0, 0};
}

}  // namespace kit
