#include "record/speed_cursor.h"

namespace sr {

int SpeedCursor::SpeedOfPass(std::uint64_t pass) {
  // A speed line stands before the key line of the first pass it paces:
  // reading up to the key line that holds `pass` reads every line before it.
  ReadLine line;
  while (passesRead_ < pass && reader_.NextLine(line)) {
    if (line.passes) {
      passesRead_ += line.passes->count;
    } else if (const std::optional<int> speed = ParseAssistSpeed(line.text); speed && *speed > 0) {
      speed_ = *speed;
    }
  }
  return speed_;
}

}  // namespace sr
