// Checks a session record (main/session_record.h) by playing it: every
// "# check P HASH" line must hash the trace line of pass P as this build
// computes it, and the "# passes" and "# result" lines must match the run.
#pragma once

#include <string>
#include <string_view>

namespace sr {

inline constexpr int kExitDiffers = 3;

struct RecordVerdict {
  int status = 0;       // 0, kExitDiffers, or 2 for a file that is not a record
  std::string message;  // one line without the line feed, after "NAME: "
};

RecordVerdict VerifyRecordText(std::string_view text);

}  // namespace sr
