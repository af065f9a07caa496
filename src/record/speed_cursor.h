// The game speed a record says each of its passes was played at, read from
// its "# assist speed" lines as the passes come: a watch paces each pass as
// it was played.
#pragma once

#include <cstdint>

#include "record/record_format.h"
#include "record/script_reader.h"

namespace sr {

class SpeedCursor {
 public:
  // The source stays the caller's and must outlive the cursor.
  explicit SpeedCursor(ByteSource& source) : reader_(source) {}

  // The speed of pass `pass` (counting from 1), in percent; passes are asked
  // for in rising order. A line this game cannot read leaves the speed as
  // it was.
  int SpeedOfPass(std::uint64_t pass);

 private:
  KeyScriptReader reader_;
  std::uint64_t passesRead_ = 0;  // passes of the key lines read so far
  int speed_ = kFullSpeed;
};

}  // namespace sr
