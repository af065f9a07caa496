// The kit's calls on SDL: loading images, drawing into the back buffer,
// presenting it, reading keys, and reading the picture back.
#include "kit/sdl/sdl_kit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "base/log_line.h"
#include "kit/sdl/asset_paths.h"
#ifdef __EMSCRIPTEN__
#include "kit/sdl/browser_page.h"
#endif
#include "kit/sdl/image_decoder.h"
#include "kit/sdl/png_check.h"
#include "kit/sdl/sdl_color.h"
#include "kit/sdl/sdl_kit_impl.h"

namespace kit {
namespace {

// Drawing far outside the screen is skipped before it reaches SDL, whose
// clipping adds coordinates and sizes in int.
bool OffScreen(long long x, long long y, long long width, long long height) {
  return x >= kScreenWidth || y >= kScreenHeight || x + width <= 0 || y + height <= 0;
}

}  // namespace

std::vector<std::string> SdlKitImpl::ImageDirs() const {
  return options.imageDirs.empty() ? DefaultImageDirs(exeDir) : options.imageDirs;
}

// The picture as drawn: the canvas in a window, the surface off screen.
bool SdlKitImpl::ReadBackBuffer(const SDL_Rect& rect, void* pixels, int pitch) {
  // Drawing straight into the window, the picture sits at directPlace.
  const SDL_Rect at{rect.x + directPlace.x, rect.y + directPlace.y, rect.w, rect.h};
  return SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
}

SdlKit::SdlKit(SdlKitOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

SdlKit::~SdlKit() {
  if (impl_->Running()) EndKit();
}

int SdlKit::InitKit() {
  Impl& k = *impl_;
  if (k.Running()) return 0;
  k.lastError.clear();
  if (!k.Start()) {
    k.Stop();
    k.state = Impl::State::Failed;
    return -1;
  }
  k.state = Impl::State::Running;
  return 0;
}

int SdlKit::LoadImageFile(const char* fileName) {
  Impl& k = *impl_;
  if (!k.Running() || fileName == nullptr) return -1;

  const std::vector<std::string> dirs = k.ImageDirs();
  auto complain = [fileName](const std::string& why) {
    base::LogLine(
        base::Printable("image \"" + std::string(fileName) + "\" not loaded (" + why + ")"));
    return -1;
  };

  const std::optional<std::string> path = FindFirstFile(CandidatePaths(dirs, fileName));
  if (!path) {
    if (fileName[0] == '/') return complain("no such file");
    return complain("not found in: " + DescribeDirs(dirs));
  }
  std::string why;
  SDL_Surface* surface = DecodePngFile(*path, why, kMaxImagePixelsInAll - k.imagePixelsTaken);
  if (surface == nullptr) return complain(*path + ": " + why);
  k.imagePixelsTaken +=
      static_cast<std::uint64_t>(surface->w) * static_cast<std::uint64_t>(surface->h);

  Sprite image;
  image.width = surface->w;
  image.height = surface->h;
  image.texture = SDL_CreateTextureFromSurface(k.renderer, surface);
  if (image.texture == nullptr) {
    SDL_FreeSurface(surface);
    return complain(*path + ": cannot make a texture: " + base::Excerpt(SDL_GetError()));
  }
  if (k.trial) {
    k.imagePixels.push_back(surface);
  } else {
    SDL_FreeSurface(surface);
  }
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  k.images.push_back(image);
  return static_cast<int>(k.images.size() - 1);
}

int SdlKit::PresentFrame() {
  Impl& k = *impl_;
  if (!k.Running() || k.closed) return -1;
  if (!k.Windowed()) return 0;

  k.ShowCanvas();
#ifdef __EMSCRIPTEN__
  browser::ShowMenuEntries();
#endif
  k.drawnSincePresent = false;
  const auto shownAt = Impl::SteadyClock::now();
  // The log takes the first present of each pass's picture, not the repeats
  // that fill the refreshes of a fast display until the next pass is due.
  k.frameLog.Present(shownAt);
  if (k.restToStart) k.StartTheRest();
  k.ReportRenderer();
  // Until the next pass is due; the window may be closed meanwhile.
  k.PaceAfterPresent(shownAt);
  return k.closed ? -1 : 0;
}

int SdlKit::PumpMessages() {
  Impl& k = *impl_;
  if (!k.Running() || k.closed) return -1;
  if (!k.Windowed()) return 0;
  k.requestsTaken = false;
  k.DrainEvents();
  k.HoldWhileInactive();
  return k.closed ? -1 : 0;
}

int SdlKit::ClearBackBuffer() {
  Impl& k = *impl_;
  if (!k.Running() || k.closed) return -1;
  if (k.Windowed()) k.CheckOutputSize();
  k.BeginDrawing(true);
  k.drawnSincePresent = true;
  k.clearedSincePresent = true;
  k.keptValid = false;
  SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
  return SDL_RenderClear(k.renderer) == 0 ? 0 : -1;
}

int SdlKit::EndKit() {
  Impl& k = *impl_;
  if (k.state == Impl::State::Failed) return -1;
  if (k.Running()) {
    k.Stop();
    k.state = Impl::State::Idle;
  }
  return 0;
}

int SdlKit::ReadKeys(KeySet& keys) {
  Impl& k = *impl_;
  keys.fill(false);
  if (!k.Running()) return -1;
  if (!k.Windowed()) return 0;

  // Window events seen here are remembered (a close still ends the game at
  // the next PumpMessages); an inactive window holds the game here too. Once
  // the pause request of this pass is taken, later events wait for the next
  // pass: a pad's Start both confirms and pauses, and one press must not
  // confirm in this pass and pause the next, when the round it started is
  // already under way.
  if (!k.requestsTaken) k.DrainEvents();
  k.HoldWhileInactive();
  const ActionSet held = k.actions.Held();
  KeySet heldKeys{};
  std::copy_n(held.begin(), kKeyCount, heldKeys.begin());
  keys = k.keys.Read(heldKeys);
  return 0;
}

void SdlKit::SetJumpButtonsConfirm(bool on) {
  Impl& k = *impl_;
  const ActionSet held = k.actions.Held();
  k.actions.SetJumpButtonsConfirm(on);
  k.NoteKeys(held, k.actions.Held());
}

void SdlKit::SetTyping(bool on) {
  Impl& k = *impl_;
  if (k.typing == on) return;
  k.typing = on;
  k.typed.clear();
  // Where the platform has an on-screen keyboard or an input method, it
  // shows while the game takes text.
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

std::string SdlKit::TakeTypedText() { return std::exchange(impl_->typed, {}); }

Requests SdlKit::TakeRequests() {
  Impl& k = *impl_;
  const Requests requested = k.requests;
  k.requests = {};
  k.requestsTaken = true;
  return requested;
}

int SdlKit::DrawImage(int x, int y, int handle) {
  Impl& k = *impl_;
  if (!k.Running() || handle < 0 || static_cast<std::size_t>(handle) >= k.images.size()) return -1;
  const Sprite& image = k.images[static_cast<std::size_t>(handle)];
  if (OffScreen(x, y, image.width, image.height)) return 0;
  const SDL_Rect dst{x, y, image.width, image.height};
  k.BeginDrawing(false);
  k.drawnSincePresent = true;
  return SDL_RenderCopy(k.renderer, image.texture, nullptr, &dst) == 0 ? 0 : -1;
}

int SdlKit::DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) {
  Impl& k = *impl_;
  if (!k.Running() || handle < 0 || static_cast<std::size_t>(handle) >= k.images.size()) return -1;
  SDL_Texture* texture = k.images[static_cast<std::size_t>(handle)].texture;
  if (SDL_SetTextureAlphaMod(texture, opacity) != 0) return -1;
  const int drawn = DrawImage(x, y, handle);
  // The same picture is drawn whole elsewhere in the same pass.
  SDL_SetTextureAlphaMod(texture, SDL_ALPHA_OPAQUE);
  return drawn;
}

bool SdlKit::ReducedMotionAsked() {
#ifdef __EMSCRIPTEN__
  return browser::ReducedMotionAsked();
#else
  return false;
#endif
}

int SdlKit::DrawImagePart(int x, int y, int handle, const ImagePart& part) {
  Impl& k = *impl_;
  if (!k.Running() || handle < 0 || static_cast<std::size_t>(handle) >= k.images.size()) return -1;
  const Sprite& image = k.images[static_cast<std::size_t>(handle)];
  const int left = std::max(part.left, 0), top = std::max(part.top, 0);
  const int right = std::min(part.left + part.width, image.width);
  const int bottom = std::min(part.top + part.height, image.height);
  if (right <= left || bottom <= top) return 0;
  // What is cut from the part's left shifts it right, unless mirrored.
  const int shift = part.mirrored ? part.left + part.width - right : left - part.left;
  const SDL_Rect src{left, top, right - left, bottom - top};
  const SDL_Rect dst{x + shift, y + (top - part.top), src.w, src.h};
  if (OffScreen(dst.x, dst.y, dst.w, dst.h)) return 0;
  k.BeginDrawing(false);
  k.drawnSincePresent = true;
  const SDL_RendererFlip flip = part.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  return SDL_RenderCopyEx(k.renderer, image.texture, &src, &dst, 0.0, nullptr, flip) == 0 ? 0 : -1;
}

int SdlKit::DrawTextAt(int x, int y, Color color, const char* text) {
  Impl& k = *impl_;
  if (!k.Running() || text == nullptr) return -1;
  if (*text == '\0') return 0;

  const Sprite* sprite = k.texts.Find(k.renderer, text, color);
  if (sprite == nullptr) return -1;
  const long long top = static_cast<long long>(y) - k.texts.TopOffset();
  if (OffScreen(x, top, sprite->width, sprite->height)) return 0;
  const SDL_Rect dst{x, static_cast<int>(top), sprite->width, sprite->height};
  k.BeginDrawing(false);
  k.drawnSincePresent = true;
  return SDL_RenderCopy(k.renderer, sprite->texture, nullptr, &dst) == 0 ? 0 : -1;
}

int SdlKit::DrawFilledBox(int x1, int y1, int x2, int y2, Color color) {
  Impl& k = *impl_;
  if (!k.Running()) return -1;
  if (x2 <= x1 || y2 <= y1) return 0;
  if (OffScreen(x1, y1, static_cast<long long>(x2) - x1, static_cast<long long>(y2) - y1)) return 0;

  // Clamp to just outside the screen: what shows stays the same, and SDL
  // never sees sizes that overflow.
  auto clamp = [](int value, int limit) {
    return value < -1 ? -1 : (value > limit + 1 ? limit + 1 : value);
  };
  const int left = clamp(x1, kScreenWidth), right = clamp(x2, kScreenWidth);
  const int top = clamp(y1, kScreenHeight), bottom = clamp(y2, kScreenHeight);
  const SDL_Rect rect{left, top, right - left, bottom - top};

  const SDL_Color c = ToSdlColor(color);
  k.BeginDrawing(false);
  k.drawnSincePresent = true;
  SDL_SetRenderDrawBlendMode(k.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(k.renderer, c.r, c.g, c.b, c.a);
  return SDL_RenderFillRect(k.renderer, &rect) == 0 ? 0 : -1;
}

const std::string& SdlKit::LastError() const { return impl_->lastError; }

bool SdlKit::SaveBackBufferPng(const char* path) {
  Impl& k = *impl_;
  if (!k.Running() || path == nullptr) return false;
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) return false;
  const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
  bool ok = k.ReadBackBuffer(whole, shot->pixels, shot->pitch);
  if (ok && IMG_SavePNG(shot, path) != 0) {
    k.lastError = "cannot save " + base::Printable(path) + ": " + base::Excerpt(IMG_GetError());
    ok = false;
  }
  SDL_FreeSurface(shot);
  return ok;
}

Color SdlKit::ReadPixel(int x, int y) {
  Impl& k = *impl_;
  if (!k.Running() || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  Uint32 pixel = 0;
  const SDL_Rect one{x, y, 1, 1};
  return k.ReadBackBuffer(one, &pixel, sizeof pixel) ? pixel : 0;
}

}  // namespace kit
