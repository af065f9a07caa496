/*
 * Fits the 640 x 480 picture into a window using integer arithmetic on the sizes alone, and picks
 * the factor for the window's first size.
 */
#include "kit/player/picture_place.h"

#include <algorithm>

namespace kit {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

}  // namespace

PicturePlace PlacePicture(int windowWidth, int windowHeight, settings::Scaling scaling) {
  PicturePlace place;
  const int whole = std::min(windowWidth / kWidth, windowHeight / kHeight);
  place.factor = std::max(1, whole);
  // A window narrower than 640 or lower than 480 gives whole 0 and takes the 4:3 branch even for
  // Integer, so the picture shrinks to fit: 500 x 480 gives 500 x 375.
  if (scaling == settings::Scaling::Integer && whole >= 1) {
    place.width = kWidth * whole;
    place.height = kHeight * whole;
  } else {
    // Full height in a window wider than 4:3, full width otherwise.
    if (windowWidth * 3 >= windowHeight * 4) {
      place.height = windowHeight;
      place.width = windowHeight * 4 / 3;
    } else {
      place.width = windowWidth;
      place.height = windowWidth * 3 / 4;
    }
  }
  place.x = (windowWidth - place.width) / 2;
  place.y = (windowHeight - place.height) / 2;
  return place;
}

int FirstWindowFactor(int usableWidth, int usableHeight) {
  // Multiplied before dividing, as 9 / 10 alone is 0: a width of 1920 gives 1728 / 640 = 2.
  const int fitWidth = usableWidth * 9 / 10 / kWidth;
  const int fitHeight = usableHeight * 9 / 10 / kHeight;
  return std::max(1, std::min(fitWidth, fitHeight));
}

}  // namespace kit
