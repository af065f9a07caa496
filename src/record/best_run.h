// The best run: the record whose round reached GAME CLEAR in the fewest
// passes, kept as best.keys in the records folder. A record becomes the best
// only when it verifies, and best.keys is verified again each time it is read.
// Both are read from their files a line at a time; only the winning round's
// key lines are kept, for the ghost.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "record/key_script.h"
#include "record/record_check.h"

namespace sr {

using LogLine = std::function<void(const std::string&)>;

struct BestRun {
  std::vector<ScriptLine> roundKeys;  // the winning round's passes, from its first
  WinningRound round;                 // round.time is the best time, in play passes
};

// best.keys in the records folder (which ends with a slash).
std::string BestRecordPath(const std::string& folder);

// The best run, when best.keys exists and verifies with a winning round of
// at most kMaxRoundPasses; a file that does not (or is no regular file) is
// one log line and no best.
std::optional<BestRun> LoadBestRun(const std::string& folder, const LogLine& log);

// After a session: a record that verifies with a cleared round faster than
// the best (or with no best yet) is copied to best.keys, whole or not at all.
// A cleared record that says some of it was played below full speed
// ("# assist speed") is refused with one log line; so is such a best.keys
// when it is read, so it is never the ghost either.
// A best.keys that is not a regular file (a link, a pipe, a folder) is never
// replaced: one log line says so. True when it became the best.
bool OfferBestRun(const std::string& recordPath, const std::string& folder, const LogLine& log);

}  // namespace sr
