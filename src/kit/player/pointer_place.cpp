/*
 * Turns mouse and touch positions into points of the 640 x 480 picture. Both first become window
 * pixels, the mouse by the ratio of pixels to points and a touch by its fraction of the size. Both
 * then go through PixelToPicture, which undoes the picture's offset and scale.
 */
#include "kit/player/pointer_place.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Rounds toward minus infinity, so that a point a pixel left of the picture
// is -1, never 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

PicturePoint PixelToPicture(int x, int y, const PicturePlace& place) {
  if (place.width <= 0 || place.height <= 0) return {};
  const std::int64_t px = FloorDiv((std::int64_t{x} - place.x) * kWidth, place.width);
  const std::int64_t py = FloorDiv((std::int64_t{y} - place.y) * kHeight, place.height);
  PicturePoint point;
  // Tested before the clamp, which would hide a miss: with the picture at x 320 and 1280 wide,
  // pixel 319 gives -1, so inside is false while x becomes 0.
  point.inside = px >= 0 && px < kWidth && py >= 0 && py < kHeight;
  point.x = static_cast<int>(std::clamp<std::int64_t>(px, 0, kWidth - 1));
  point.y = static_cast<int>(std::clamp<std::int64_t>(py, 0, kHeight - 1));
  return point;
}

PicturePoint WindowPointToPicture(int x, int y, WindowSize points, WindowSize pixels,
                                  const PicturePlace& place) {
  if (points.width <= 0 || points.height <= 0) return {};
  const std::int64_t px = FloorDiv(std::int64_t{x} * pixels.width, points.width);
  const std::int64_t py = FloorDiv(std::int64_t{y} * pixels.height, points.height);
  return PixelToPicture(static_cast<int>(std::clamp<std::int64_t>(px, -(1 << 20), 1 << 20)),
                        static_cast<int>(std::clamp<std::int64_t>(py, -(1 << 20), 1 << 20)), place);
}

int TouchToPixel(float at, int size) {
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (!std::isfinite(at)) return 0;
  const float scaled = std::clamp(at, 0.0f, 1.0f) * static_cast<float>(size);
  // A touch at 1.0 across 1920 pixels scales to 1920 and is brought back to 1919.
  return std::clamp(static_cast<int>(scaled), 0, std::max(0, size - 1));
}

PicturePoint TouchToPicture(float x, float y, WindowSize pixels, const PicturePlace& place) {
  return PixelToPicture(TouchToPixel(x, pixels.width), TouchToPixel(y, pixels.height), place);
}

}  // namespace kit
