// What the game needs from the records folder: the best run read and
// verified before its first pass but not before its window, and the folder
// tidied (killed sessions closed, old records removed) beside play. Each
// runs on a thread of its own; the first pass waits for the best run only,
// so a folder full of killed sessions never holds up the game.
//
// The tidying leaves alone a .partial whose lock another session holds
// (record/records_folder.h), so it may run beside any other start and
// beside this session's own record. It is bounded in time and in the files
// it takes; what it leaves is tidied at the next start.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/play_history.h"
#include "record/best_run.h"
#include "record/play_history_reader.h"

namespace sr {

// How much one start tidies at most.
inline constexpr std::chrono::seconds kMaxTidyingTime{20};
inline constexpr std::size_t kMaxPartialsTidied = 2000;
// How much one start reads of the records for the players' history
// (record/play_history_reader.h): at most this long, besides the bounds in
// files and bytes of HistoryBounds.
inline constexpr std::chrono::seconds kMaxHistoryTime{10};
// How long the game's end waits for a tidying still at work.
inline constexpr std::chrono::milliseconds kTidyingAtTheEnd{1000};

class RecordsChores {
 public:
  // folder: the records folder (empty: no chores). tidy: close killed
  // sessions and keep `keep` records. sayBestProblems: a best.keys that is
  // no best is one log line (else it is passed over in silence).
  // tidyMayGoOn, when given, is asked too between two files of the tidying.
  RecordsChores(std::string folder, bool tidy, std::size_t keep, bool sayBestProblems,
                std::function<bool()> tidyMayGoOn = {});
  RecordsChores(const RecordsChores&) = delete;
  RecordsChores& operator=(const RecordsChores&) = delete;
  // Gives the tidying kTidyingAtTheEnd more at most, then stops it at the
  // next file and waits for it.
  ~RecordsChores();

  // Reads the player's history from the records, beside play, into book,
  // the stages found by findStage; a build without threads reads none. The
  // book must outlive the chores.
  void ReadHistory(HistoryBook& book, StageFinder findStage);

  // Waits until the best run is read; the best run, when one is kept.
  const std::optional<BestRun>& Best();
  // Logs, once, why a best.keys is no best, when sayBestProblems held it
  // back: the timer or the ghost has been switched on since.
  void SayHeldBestProblems();

 private:
  std::optional<BestRun> best_;
  std::vector<std::string> heldBestProblems_;
  // When the tidying stops, on the steady clock.
  std::atomic<std::chrono::steady_clock::rep> stopAt_;
  std::thread bestThread_;
  std::thread tidyThread_;
  std::string folder_;
  std::thread historyThread_;
};

}  // namespace sr
