// What the game needs from the records folder before its first pass but not
// before its window: the folder tidied (killed sessions closed, old records
// removed) and the best run read and verified. Both run on a thread of their
// own while the kit opens the window, and the game waits for them before its
// first pass.
//
// The tidying leaves alone a .partial whose lock another session holds
// (record/records_folder.h), so it may run beside any other start.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "record/best_run.h"

namespace sr {

class RecordsChores {
 public:
  // folder: the records folder (empty: no chores). tidy: close killed
  // sessions and keep `keep` records. sayBestProblems: a best.keys that is
  // no best is one log line (else it is passed over in silence).
  RecordsChores(std::string folder, bool tidy, std::size_t keep, bool sayBestProblems);
  RecordsChores(const RecordsChores&) = delete;
  RecordsChores& operator=(const RecordsChores&) = delete;
  ~RecordsChores();

  // Waits until the chores are done; the best run, when one is kept.
  const std::optional<BestRun>& Best();
  // Logs, once, why a best.keys is no best, when sayBestProblems held it
  // back: the timer or the ghost has been switched on since.
  void SayHeldBestProblems();

 private:
  std::optional<BestRun> best_;
  std::vector<std::string> heldBestProblems_;
  std::thread thread_;
};

}  // namespace sr
