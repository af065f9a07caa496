/*
 * Reads a watching speed from its text and spaces out the pictures for it.
 */
#include "record/watch_speed.h"

namespace sr {

std::optional<WatchSpeed> ParseWatchSpeed(std::string_view text) {
  if (text == "0.5") return WatchSpeed::Half;
  if (text == "1") return WatchSpeed::Normal;
  if (text == "2") return WatchSpeed::Double;
  if (text == "4") return WatchSpeed::Quadruple;
  return std::nullopt;
}

int PresentsBeforePass(WatchSpeed speed, std::uint64_t pass) {
  switch (speed) {
    case WatchSpeed::Half:
      return 2;
    case WatchSpeed::Normal:
      return 1;
    case WatchSpeed::Double:
      return pass % 2 == 0 ? 1 : 0;
    case WatchSpeed::Quadruple:
      // Passes 0, 4 and 8 get a picture; 1 to 3 and 5 to 7 get none.
      return pass % 4 == 0 ? 1 : 0;
  }
  return 1;
}

}  // namespace sr
