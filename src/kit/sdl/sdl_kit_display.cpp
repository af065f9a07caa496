// Showing the game's 640 x 480 picture in a window of any size, full screen
// or not, and remembering the player's choices.
#include <SDL2/SDL.h>

#include "base/log_line.h"
#include "kit/player/picture_place.h"
#include "kit/sdl/sdl_kit_impl.h"
#ifdef __EMSCRIPTEN__
#include "kit/sdl/browser_page.h"
#endif

namespace kit {
namespace {

// How long a still mouse keeps its cursor in fullscreen.
constexpr auto kCursorLinger = std::chrono::seconds(2);

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  return code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

void SdlKitImpl::ShowCanvas() {
  CheckOutputSize();
  if (targetStale || pictureLost) PrepareDrawing(false);
  if (direct) {
    // A picture drawn over an older one may be needed again after a resize.
    if (!clearedSincePresent && (drawnSincePresent || !keptValid)) KeepPicture();
    clearedSincePresent = false;
    SDL_RenderPresent(renderer);
    UpdateCursor();
    return;
  }
  clearedSincePresent = false;
  SDL_SetRenderTarget(renderer, nullptr);
  int outWidth = kScreenWidth, outHeight = kScreenHeight;
  SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight);
  const PicturePlace place = PlacePicture(outWidth, outHeight, options.settings.scaling);
  const SDL_Rect whole{place.x, place.y, place.width, place.height};
  // Black borders; a picture that covers the window needs none.
  if (place.x > 0 || place.y > 0 || place.width < outWidth || place.height < outHeight) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_Texture* source = canvas;
  if (place.width != kScreenWidth * place.factor) {
    // Fit: whole-factor nearest-neighbour first, then one smooth step, so
    // pixels stay sharp and only their last fraction is blended.
    if (enlargedFactor != place.factor && enlarged != nullptr) {
      SDL_DestroyTexture(enlarged);
      enlarged = nullptr;
    }
    if (enlarged == nullptr) {
      enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   kScreenWidth * place.factor, kScreenHeight * place.factor);
      if (enlarged != nullptr) SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
      enlargedFactor = place.factor;
    }
    if (enlarged != nullptr && SDL_SetRenderTarget(renderer, enlarged) == 0) {
      SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      source = enlarged;
    }
  }
  SDL_RenderCopy(renderer, source, nullptr, &whole);
  DrawTouchControls();
  SDL_RenderPresent(renderer);
  SDL_SetRenderTarget(renderer, canvas);
  UpdateCursor();
}

bool SdlKitImpl::HandleDisplayEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    // Neither F11 nor the Enter of Alt+Enter reaches the game.
    if (!IsFullscreenKey(event.key)) return false;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) ToggleFullscreen();
    return true;
  }
  if (event.type == SDL_MOUSEMOTION) {
    mouseMovedAt = SteadyClock::now();
    UpdateCursor();
    return true;
  }
  return false;
}

void SdlKitImpl::ToggleFullscreen() {
#ifdef __EMSCRIPTEN__
  fullscreen = browser::PageFullscreen();  // the browser's Esc ends it too
#endif
  if (SetFullscreen(!fullscreen)) SaveChoice(&settings::Settings::fullscreen);
}

bool SdlKitImpl::SetFullscreen(bool on) {
  // Without a window yet (or ever), the choice waits for one.
  if (!Windowed()) {
    options.settings.fullscreen = on;
    return true;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the page goes fullscreen, and the canvas, the window,
  // follows the page's size.
  browser::SetPageFullscreen(on);
  fullscreen = on;
  options.settings.fullscreen = on;
  return true;
#endif
  // The desktop's own mode: no mode switch, and leaving it gives back the
  // window's size and place.
  SDL_Point place{};
  if (on) SDL_GetWindowPosition(window, &place.x, &place.y);
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    base::LogLine("cannot switch fullscreen: " + base::Excerpt(SDL_GetError()));
    return false;
  }
  fullscreen = on;
  if (on) {
    windowedPlace = place;
  } else {
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    if (windowedPlace) {
      SDL_SetWindowPosition(window, windowedPlace->x, windowedPlace->y);
    } else {
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  mouseMovedAt = SteadyClock::time_point{};
  UpdateCursor();
  options.settings.fullscreen = on;
  return true;
}

void SdlKitImpl::UpdateCursor() {
  const bool show = !fullscreen || SteadyClock::now() - mouseMovedAt < kCursorLinger;
  if (show == cursorShown) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  cursorShown = show;
}

void SdlKitImpl::SaveWindowSize() {
  // Only a size the player chose by resizing the window, fitted to the
  // display the window is on.
  if (!resized) return;
  const int display = SDL_GetWindowDisplayIndex(window);
  const WindowSize size =
      SavedWindowSize({windowedWidth, windowedHeight}, UsableArea(display < 0 ? 0 : display));
  settings::Settings& s = options.settings;
  if (size.width == s.windowWidth && size.height == s.windowHeight) return;
  s.windowWidth = size.width;
  s.windowHeight = size.height;
  SaveChoice(&settings::Settings::windowWidth);
}

}  // namespace kit
