#include "main/records_chores.h"

#include <utility>

#include "base/log_line.h"
#include "base/threads.h"
#include "record/records_folder.h"

namespace sr {

RecordsChores::RecordsChores(std::string folder, bool tidy, std::size_t keep,
                             bool sayBestProblems) {
  if (folder.empty()) return;
  auto chores = [this, folder = std::move(folder), tidy, keep, sayBestProblems] {
    if (tidy) {
      const std::string problems = TidyRecordsFolder(folder, keep);
      if (!problems.empty()) base::Log(problems.substr(0, problems.size() - 1));
    }
    best_ = sayBestProblems ? LoadBestRun(folder, base::Log)
                            : LoadBestRun(folder, [this](const std::string& line) {
                                heldBestProblems_.push_back(line);
                              });
  };
  if constexpr (base::kThreadsAvailable) {
    thread_ = std::thread(std::move(chores));
  } else {
    chores();
  }
}

RecordsChores::~RecordsChores() {
  if (thread_.joinable()) thread_.join();
}

const std::optional<BestRun>& RecordsChores::Best() {
  if (thread_.joinable()) thread_.join();
  return best_;
}

void RecordsChores::SayHeldBestProblems() {
  Best();  // the chores are done
  for (const std::string& line : heldBestProblems_) base::Log(line);
  heldBestProblems_.clear();
}

}  // namespace sr
