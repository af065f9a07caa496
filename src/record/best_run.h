// The best run: the record whose round reached GAME CLEAR in the fewest
// passes, kept as best.keys in the records folder. A record becomes the best
// only when it verifies, and best.keys is verified again each time it is read.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "record/key_script.h"
#include "record/record_check.h"

namespace sr {

using LogLine = std::function<void(const std::string&)>;

struct BestRun {
  ParsedScript script;
  WinningRound round;  // round.time is the best time, in play passes
};

// best.keys in the records folder (which ends with a slash).
std::string BestRecordPath(const std::string& folder);

// The best run, when best.keys exists and verifies; a file that does not is
// one log line and no best.
std::optional<BestRun> LoadBestRun(const std::string& folder, const LogLine& log);

// After a session: a record that verifies with a cleared round faster than
// the best (or with no best yet) is copied to best.keys, whole or not at all.
// True when it became the best.
bool OfferBestRun(const std::string& recordPath, const std::string& folder, const LogLine& log);

}  // namespace sr
