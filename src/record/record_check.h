// Checks a session record (record_format.h) by playing it: every
// "# check P HASH" line must hash the trace line of pass P as this build
// computes it, and the "# passes" and "# result" lines must match the run.
// The record is read from its bytes as it plays: its key lines and its check
// lines side by side, nothing kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "record/record_bytes.h"
#include "record/record_format.h"

namespace sr {

inline constexpr int kExitDiffers = 3;
// The record names a stage this game does not have.
inline constexpr int kExitNoStage = 4;

// The stage a record was played on, from the program's stage shelf: the
// built-in first stage for a record that names none; nullptr when the stage
// it names is not there, and then `missing` says so in one line.
const Stage* StageOfRecord(const RecordBytes& record, std::string* missing = nullptr);

// The round of a record that reached GAME CLEAR: what the best time and the
// ghost are made of.
struct WinningRound {
  std::uint64_t time = 0;       // its play passes, the clear's included
  std::uint64_t firstPass = 0;  // the pass in which the menu started it
  Game before;                  // the game just before that pass
};

// What playing a record's key lines gives, each check line compared as its
// pass comes.
struct RecordReplay {
  std::uint64_t passes = 0;  // played
  std::string result;        // "clear P", "over P" or "none", as played
  std::optional<WinningRound> win;
  std::uint64_t differingCheck = 0;  // the pass of the first check that differs, 0 if none
  std::uint64_t unreachedCheck = 0;  // the first check past the last pass, 0 if none
  std::string lastCheckLine;         // the check line of the last pass played
};

// Plays a record that reads without a problem (SummarizeRecord) on the
// stage given, to its end or to its first check that differs.
RecordReplay ReplayRecord(const RecordBytes& record, const Stage& stage = ShippedStage());

struct RecordVerdict {
  int status = 0;                   // 0, kExitDiffers, or 2 for a file that is not a record
  std::string message;              // one line without the line feed, after "NAME: "
  std::optional<WinningRound> win;  // when the record verifies and cleared
  // When it verifies: the passes played and the result, "clear P" ...
  std::uint64_t passes = 0;
  std::string result;
  // The slowest game speed the record names (record_format.h), in percent.
  int slowestSpeed = kFullSpeed;
  // The stage it was played on.
  const Stage* stage = nullptr;
};

// A record verifies when it is one, every check line matches, and it ends
// with its "# passes" and "# result" lines as its replay ends. One without a
// check line, or with key lines no check line vouches for (record_format.h),
// is refused without being played.
RecordVerdict VerifyRecord(const RecordBytes& record);
RecordVerdict VerifyRecordText(std::string_view text);
// The same on the stage given, which need not be on the shelf: a record
// that names another stage (by its hash) is refused with kExitNoStage,
// its message naming the stage it was played on.
RecordVerdict VerifyRecordOn(const RecordBytes& record, const Stage& stage);

// The lines that close the whole lines of a record a killed session left:
// "# passes" and "# result" as its replay ends, after the check line of its
// last pass when it has no check line yet (a session killed in its first ten
// seconds); "# result none" alone when they do not replay as recorded, or
// claim passes no check line vouches for.
std::string ClosingLines(const RecordBytes& wholeLines);

}  // namespace sr
