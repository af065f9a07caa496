// Checks a session record (record/session_record.h) by playing it: every
// "# check P HASH" line must hash the trace line of pass P as this build
// computes it, and the "# passes" and "# result" lines must match the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "record/record_text.h"

namespace sr {

inline constexpr int kExitDiffers = 3;

// The round of a record that reached GAME CLEAR: what the best time and the
// ghost are made of.
struct WinningRound {
  std::uint64_t time = 0;       // its play passes, the clear's included
  std::uint64_t firstPass = 0;  // the pass in which the menu started it
  Game before;                  // the game just before that pass
};

struct RecordVerdict {
  int status = 0;                   // 0, kExitDiffers, or 2 for a file that is not a record
  std::string message;              // one line without the line feed, after "NAME: "
  std::optional<WinningRound> win;  // when the record verifies and cleared
  // When it verifies: the passes played and the result, "clear P" ...
  std::uint64_t passes = 0;
  std::string result;
};

RecordVerdict VerifyRecord(const RecordText& record);
RecordVerdict VerifyRecordText(std::string_view text);

// "# passes N" and "# result ..." for the whole lines of a record that a
// killed session left, as its replay ends; "# result none" alone when the
// lines do not replay as recorded.
std::string ClosingLines(std::string_view wholeLines);

}  // namespace sr
