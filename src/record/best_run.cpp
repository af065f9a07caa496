#include "record/best_run.h"

#include "kit/player/record_file.h"
#include "kit/player/safe_file.h"  // ReadFileStart
#include "record/record_format.h"

namespace sr {
namespace {

struct Played {
  std::string text;
  RecordText record;
  RecordVerdict verdict;
};

// Reads and verifies a record; nullopt when it is missing (quietly), cannot
// be read (with a log line), or, when mustClear, does not say it reached
// GAME CLEAR (then it is not played at all).
std::optional<Played> PlayRecordFile(const std::string& path, const LogLine& log, bool mustClear) {
  const kit::ReadResult read = kit::ReadFileStart(path, kMaxRecordBytes);
  if (read.missing) return std::nullopt;
  if (!read.text || read.cut) {
    log(read.cut ? path + ": too long for a record" : "cannot read " + path + ": " + read.error);
    return std::nullopt;
  }
  Played played{*read.text, ReadRecord(*read.text), {}};
  if (mustClear && !SaysClear(played.record)) return std::nullopt;
  played.verdict = VerifyRecord(played.record);
  return played;
}

}  // namespace

std::string BestRecordPath(const std::string& folder) { return folder + kit::kBestRecordName; }

std::optional<BestRun> LoadBestRun(const std::string& folder, const LogLine& log) {
  const std::string path = BestRecordPath(folder);
  std::optional<Played> best = PlayRecordFile(path, log, false);
  if (!best) return std::nullopt;
  if (best->verdict.status != 0 || !best->verdict.win) {
    log(path + ": " + (best->verdict.status != 0 ? best->verdict.message : "no GAME CLEAR") +
        "; no best time until the next cleared run");
    return std::nullopt;
  }
  return BestRun{std::move(best->record.script), *best->verdict.win};
}

bool OfferBestRun(const std::string& recordPath, const std::string& folder, const LogLine& log) {
  // Most sessions end without a clear: they are not played again.
  const std::optional<Played> run = PlayRecordFile(recordPath, log, true);
  if (!run || run->verdict.status != 0 || !run->verdict.win) return false;
  const std::optional<BestRun> best = LoadBestRun(folder, log);
  if (best && best->round.time <= run->verdict.win->time) return false;
  const std::string error = kit::SaveBestRecord(folder, run->text);
  if (!error.empty()) {
    log(error + "; the best run stays as it was");
    return false;
  }
  return true;
}

}  // namespace sr
