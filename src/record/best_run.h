// The best run of a stage: the record whose round reached GAME CLEAR on it in
// the fewest passes, kept in the records folder as best.keys for the built-in
// first stage and best-HASH.keys (the stage's hash) for any other. A record becomes the best
// only when it verifies, and best.keys is verified again each time it is read.
// Both are read from their files a line at a time; only the winning round's
// key lines are kept, for the ghost.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/key_script.h"
#include "record/record_check.h"

namespace sr {

using LogLine = std::function<void(const std::string&)>;

struct BestRun {
  std::vector<ScriptLine> roundKeys;  // the winning round's passes, from its first
  WinningRound round;                 // round.time is the best time, in play passes
};

// The stage's best run's file name, and its path in the records folder
// (which ends with a slash).
std::string BestRecordName(const Stage& stage);
std::string BestRecordPath(const std::string& folder, const Stage& stage = ShippedStage());

// The best run, when best.keys exists and verifies with a winning round of
// at most kMaxRoundPasses; a file that does not (or is no regular file) is
// one log line and no best.
// A best run that was played on another stage than its name says is no best.
std::optional<BestRun> LoadBestRun(const std::string& folder, const LogLine& log,
                                   const Stage& stage = ShippedStage());

// After a session: a record that verifies with a cleared round faster than
// the best of its stage (or with no best yet) is copied to that stage's best
// run, whole or not at all.
// A cleared record that says some of it was played below full speed
// ("# assist speed") is refused with one log line; so is such a best.keys
// when it is read, so it is never the ghost either.
// A best.keys that is not a regular file (a link, a pipe, a folder) is never
// replaced: one log line says so. True when it became the best.
bool OfferBestRun(const std::string& recordPath, const std::string& folder, const LogLine& log);
// The same for a record held whole in memory (named recordName in log
// lines): a session's record up to its GAME CLEAR, closed there.
bool OfferBestRunText(std::string_view record, const std::string& recordName,
                      const std::string& folder, const LogLine& log);

}  // namespace sr
