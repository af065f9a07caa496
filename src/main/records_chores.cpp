/*
 * Runs up to three threads over the records folder: the best run, the tidying and the history. The
 * last two stop at a shared deadline, stopAt_, which the destructor may bring forward before
 * joining them. The best-run thread writes best_ and heldBestProblems_ without a lock, so they are
 * read only after Best() has joined it.
 */
#include "main/records_chores.h"

#include <utility>

#include "base/log_line.h"
#include "base/threads.h"
#include "record/records_folder.h"

namespace sr {

RecordsChores::RecordsChores(std::string folder, bool tidy, std::size_t keep, bool sayBestProblems,
                             std::function<bool()> tidyMayGoOn)
    : stopAt_((std::chrono::steady_clock::now() + kMaxTidyingTime).time_since_epoch().count()),
      folder_(folder) {
  if (folder.empty()) return;
  // Copies folder before tidyUp moves it away below; in the other order this would get the
  // moved-from string.
  auto readBest = [this, folder, sayBestProblems] {
    best_ = sayBestProblems ? LoadBestRun(folder, base::Log)
                            : LoadBestRun(folder, [this](const std::string& line) {
                                heldBestProblems_.push_back(line);
                              });
  };
  auto tidyUp = [this, folder = std::move(folder), keep, mayGoOn = std::move(tidyMayGoOn)] {
    TidyBounds bounds;
    bounds.maxPartials = kMaxPartialsTidied;
    bounds.goOn = [&] {
      return std::chrono::steady_clock::now().time_since_epoch().count() < stopAt_.load() &&
             (!mayGoOn || mayGoOn());
    };
    const std::string problems = TidyRecordsFolder(folder, keep, bounds);
    // The check for empty also keeps size() - 1 from wrapping round.
    if (!problems.empty()) base::Log(problems.substr(0, problems.size() - 1));
  };
  if constexpr (base::kThreadsAvailable) {
    bestThread_ = std::thread(std::move(readBest));
    if (tidy) tidyThread_ = std::thread(std::move(tidyUp));
  } else {
    if (tidy) tidyUp();
    readBest();
  }
}

RecordsChores::~RecordsChores() {
  const auto soon =
      (std::chrono::steady_clock::now() + kTidyingAtTheEnd).time_since_epoch().count();
  // Only ever brings the deadline forward: 5 s into the 20 s it becomes 6 s, while at 19.5 s it
  // stays at 20 s.
  if (soon < stopAt_.load()) stopAt_ = soon;
  if (bestThread_.joinable()) bestThread_.join();
  if (tidyThread_.joinable()) tidyThread_.join();
  if (historyThread_.joinable()) historyThread_.join();
}

void RecordsChores::ReadHistory(HistoryBook& book, StageFinder findStage) {
  // A thread that has finished stays joinable until joined, so a second call always gets
  // NoRecords.
  if (folder_.empty() || !base::kThreadsAvailable || historyThread_.joinable()) {
    book.NoRecords();
    return;
  }
  const auto until =
      (std::chrono::steady_clock::now() + kMaxHistoryTime).time_since_epoch().count();
  historyThread_ = std::thread([this, &book, find = std::move(findStage), until] {
    HistoryBounds bounds;
    bounds.goOn = [this, until] {
      const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
      // Asking stopAt_ too lets the destructor cut the reading short before its join.
      return now < until && now < stopAt_.load();
    };
    HistoryReading reading = ReadPlayHistory(folder_, find, bounds);
    if (reading.stoppedShort) {
      base::Log("read " + std::to_string(reading.read) + " records of " + folder_ +
                " for the stages' history; the older ones are left out");
    }
    book.TakeRecords(std::move(reading.history));
  });
}

const std::optional<BestRun>& RecordsChores::Best() {
  if (bestThread_.joinable()) bestThread_.join();
  return best_;
}

void RecordsChores::SayHeldBestProblems() {
  Best();  // the best run is read
  for (const std::string& line : heldBestProblems_) base::Log(line);
  heldBestProblems_.clear();
}

}  // namespace sr
