#include "base/shared_lock.h"

#include <thread>

#include "base/file_lock.h"
#include "base/file_replacement.h"
#include "base/new_file.h"

namespace base {
namespace {

// Made empty where nothing is; what is there already is used as it is (a
// link or a pipe in its place is refused when it is opened).
void MakeLockFile(const std::string& path) {
  bool taken = false;
  std::string why;
  const int fd = CreateNewFile(path, taken, why);
  if (fd >= 0) CloseFile(fd, why);
}

}  // namespace

SharedLock::SharedLock(const std::string& lockPath, std::chrono::milliseconds wait) {
  MakeLockFile(lockPath);
  file_ = OpenReadableFile(lockPath);
  if (!file_) {
    why_ = "cannot open " + lockPath + ": " + file_.why();
    return;
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::string why;
    switch (TryLockFile(file_.fd(), why)) {
      case FileLock::Taken:
        held_ = true;
        return;
      case FileLock::NotAvailable:
        why_ = "no lock on " + lockPath + ": " + why;
        return;
      case FileLock::HeldElsewhere:
        break;
    }
    if (std::chrono::steady_clock::now() >= until) {
      why_ = "another copy of the game held " + lockPath + " for " +
             std::to_string(wait.count()) + " ms";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace base
