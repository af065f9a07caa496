// Reads what the player did on each stage from the session records in the
// records folder: each record is played again, unseen, on the stage its
// "# stage" line names (the built-in stage when it names none), and every
// round it started, cleared or lost is counted (game/play_history.h). Only a
// record whose check lines all agree is counted; a practice session's losses
// count, its rounds do not. Nothing is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/play_history.h"
#include "record/record_bytes.h"
#include "stage/stage.h"

namespace sr {

// How far one reading goes: the newest records first, so that what a bound
// leaves out is the oldest.
struct HistoryBounds {
  std::size_t maxRecords = 1000;
  std::uint64_t maxRecordBytes = std::uint64_t{4} << 20;  // a larger record is passed over
  std::uint64_t maxTotalBytes = std::uint64_t{64} << 20;  // of the records read
  std::function<bool()> goOn;                             // asked between records; empty: on
};

struct HistoryReading {
  PlayHistory history;
  std::size_t read = 0;     // records counted
  std::size_t skipped = 0;  // records passed over: too large, no record, another stage...
  bool stoppedShort = false;
};

// The stage with this hash, or nullptr.
using StageFinder = std::function<const Stage*(std::string_view hash)>;

// Every NAME.keys of the folder but the best runs, read through links never,
// pipes and devices never opened.
HistoryReading ReadPlayHistory(const std::string& folder, const StageFinder& findStage,
                               const HistoryBounds& bounds = {});

// One record's rounds, added to history; false (and nothing added) when it
// is no record to count, or when goOn (asked every few thousand passes)
// said to stop before its end.
bool AddRecordHistory(const RecordBytes& record, const StageFinder& findStage, PlayHistory& history,
                      const std::function<bool()>& goOn = {});

}  // namespace sr
