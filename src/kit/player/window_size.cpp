#include "kit/player/window_size.h"

#include <algorithm>

#include "kit/player/picture_place.h"

namespace kit {
namespace {

// Each side no larger than the usable area's, then no smaller than 1x.
WindowSize ClampEachSide(WindowSize size, WindowSize usable) {
  return {std::max(kSmallestWindowSize.width, std::min(size.width, usable.width)),
          std::max(kSmallestWindowSize.height, std::min(size.height, usable.height))};
}

}  // namespace

WindowSize FittedWindowSize(WindowSize saved, WindowSize usable) {
  if (saved.width <= 0 || saved.height <= 0) {
    const int factor = FirstWindowFactor(usable.width, usable.height);
    return {kSmallestWindowSize.width * factor, kSmallestWindowSize.height * factor};
  }
  return ClampEachSide(saved, usable);
}

WindowSize SavedWindowSize(WindowSize actual, WindowSize usable) {
  return ClampEachSide(actual, usable);
}

}  // namespace kit
