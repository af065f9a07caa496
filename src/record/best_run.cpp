#include "record/best_run.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "base/readable_file.h"
#include "base/shared_lock.h"
#include "base/utf8_path.h"
#include "record/ghost_run.h"
#include "record/record_bytes.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/record_reader.h"
#include "record/records_folder.h"
#include "stage/stage_identity.h"
#include "stage/stage_shelf.h"

namespace sr {
namespace {

// Beside best.keys: held while a copy compares with the best run and
// replaces it.
constexpr char kBestLockName[] = "best.lock";

constexpr char kNoBestYet[] = "; no best time until the next cleared run";

// Why a record that says it was played slower is no best run.
std::string SlowerThanFull(int percent) {
  return "played at " + std::to_string(percent) + "% game speed, so never the best run";
}

// A record file open for reading, with its verdict once played.
struct Played {
  base::ReadableFile file;
  RecordVerdict verdict;
};

// Opens a record; nullopt when it is missing (quietly), or cannot be read or
// is too long (with a log line).
std::optional<base::ReadableFile> OpenRecord(const std::string& path, const LogLine& log,
                                             const char* after) {
  base::ReadableFile file = base::OpenReadableFile(path);
  if (file.missing()) return std::nullopt;
  if (!file) {
    log("cannot read " + path + ": " + file.why() + after);
    return std::nullopt;
  }
  if (file.size() > kMaxRecordBytes) {
    log(path + ": too long for a record" + after);
    return std::nullopt;
  }
  return file;
}

// The verdict on best.keys, logged when it is no best.
std::optional<Played> PlayBest(const std::string& path, const LogLine& log, const Stage& stage) {
  std::optional<base::ReadableFile> file = OpenRecord(path, log, kNoBestYet);
  if (!file) return std::nullopt;
  Played best{std::move(*file), {}};
  const FileBytes bytes(best.file.fd(), best.file.size());
  best.verdict = VerifyRecord(bytes);
  std::string problem = best.verdict.status != 0           ? best.verdict.message
                        : !best.verdict.win                ? "no GAME CLEAR"
                        : SaysPractice(*bytes.FromStart()) ? "a practice session's record"
                        : best.verdict.stage != &stage     ? "played on another stage"
                                                           : "";
  if (problem.empty() && best.verdict.win->time > kMaxRoundPasses) {
    problem = "its winning round lasts over " + std::to_string(kMaxRoundPasses) + " passes";
  }
  if (problem.empty() && best.verdict.slowestSpeed < kFullSpeed) {
    problem = SlowerThanFull(best.verdict.slowestSpeed);
  }
  if (problem.empty()) return best;
  log(path + ": " + problem + kNoBestYet);
  return std::nullopt;
}

}  // namespace

std::string BestRecordName(const Stage& stage) {
  if (IsBuiltInStage(stage)) return kBestRecordName;
  return std::string(kBestRecordPrefix) + "-" + StageHashText(stage) + ".keys";
}

std::string BestRecordPath(const std::string& folder, const Stage& stage) {
  return folder + BestRecordName(stage);
}

std::optional<BestRun> LoadBestRun(const std::string& folder, const LogLine& log,
                                   const Stage& stage) {
  const std::string path = BestRecordPath(folder, stage);
  std::optional<Played> best = PlayBest(path, log, stage);
  if (!best) return std::nullopt;
  const FileBytes bytes(best->file.fd(), best->file.size());
  const std::unique_ptr<ByteSource> source = bytes.FromStart();
  KeyScriptReader keys(*source);
  BestRun run{WinningRoundKeys(keys, *best->verdict.win), *best->verdict.win};
  if (!bytes.ReadError().empty()) {
    log("cannot read " + path + ": " + bytes.ReadError() + kNoBestYet);
    return std::nullopt;
  }
  return run;
}

namespace {

// Writes the record being offered as the best run `name` in the folder:
// "" or why not.
using SaveAs = std::function<std::string(const std::string& name)>;

bool OfferRecordBytes(const RecordBytes& bytes, const std::string& recordName,
                      const std::string& folder, const LogLine& log, const SaveAs& save) {
  // Most sessions end without a clear: they are not played again.
  const RecordSummary summary = SummarizeRecord(*bytes.FromStart());
  if (!SaysClear(summary)) return false;
  if (summary.slowestSpeed < kFullSpeed) {
    log(recordName + ": " + SlowerThanFull(summary.slowestSpeed));
    return false;
  }
  // A practice starts part of the way in: its time is no run's.
  if (SaysPractice(*bytes.FromStart())) {
    log(recordName + ": a practice session, never the best run");
    return false;
  }
  const RecordVerdict run = VerifyRecord(bytes);
  if (run.status != 0 || !run.win || run.win->time > kMaxRoundPasses) return false;
  const std::string best = BestRecordPath(folder, *run.stage);
  // Another copy finishing at the same moment compares with the best this
  // one leaves, never with the one both read before either replaced it.
  std::error_code code;
  std::filesystem::create_directories(base::PathFromUtf8(folder), code);
  const base::SharedLock lock(folder + kBestLockName, base::kSharedLockWait);
  if (!lock.held()) log(lock.why() + "; comparing with the best run without it");
  if (const base::PathEntry there = base::LookAtPath(best); there.exists && !there.regular) {
    log(best + " is " + there.kind +
        ", not a file the game replaces; the best run stays as it was");
    return false;
  }
  if (const std::optional<Played> current = PlayBest(best, log, *run.stage);
      current && current->verdict.win->time <= run.win->time) {
    return false;
  }
  const std::string error = save(BestRecordName(*run.stage));
  if (!error.empty()) {
    log(error + "; the best run stays as it was");
    return false;
  }
  return true;
}

}  // namespace

bool OfferBestRun(const std::string& recordPath, const std::string& folder, const LogLine& log) {
  std::optional<base::ReadableFile> file = OpenRecord(recordPath, log, "");
  if (!file) return false;
  const FileBytes bytes(file->fd(), file->size());
  return OfferRecordBytes(bytes, recordPath, folder, log, [&](const std::string& name) {
    return SaveBestRecord(folder, file->fd(), file->size(), name);
  });
}

bool OfferBestRunText(std::string_view record, const std::string& recordName,
                      const std::string& folder, const LogLine& log) {
  if (record.size() > kMaxRecordBytes) return false;
  const TextBytes bytes(record);
  return OfferRecordBytes(bytes, recordName, folder, log, [&](const std::string& name) {
    return SaveBestRecord(folder, -1, 0, name, record);
  });
}

}  // namespace sr
