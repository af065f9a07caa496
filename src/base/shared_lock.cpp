#include "base/shared_lock.h"

#include <thread>
#include <utility>

#include "base/file_replacement.h"
#include "base/new_file.h"
#include "base/system.h"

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

// name in folder, which is named with or without a separator at its end.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

}  // namespace

SharedLock::SharedLock(const std::string& lockPath, std::chrono::milliseconds wait) {
  MakeLockFile(lockPath);
  file_ = OpenReadableFile(lockPath);
  if (!file_) {
    why_ = "cannot open " + lockPath + ": " + file_.why();
    return;
  }
  Take(file_.fd(), lockPath, wait);
}

SharedLock SharedLock::OnFolder(const std::string& folder, std::chrono::milliseconds wait) {
  // Where folders take no lock, a file of its own in the folder does.
  if (!FoldersTakeLocks()) return SharedLock(InFolder(folder, "scroll-runner.lock"), wait);
  SharedLock lock;
  std::string why;
  lock.folderFd_ = OpenFolderForLocking(folder, why);
  if (lock.folderFd_ < 0) {
    lock.why_ = "cannot open the folder " + folder + ": " + why;
    return lock;
  }
  lock.Take(lock.folderFd_, folder, wait);
  return lock;
}

SharedLock::SharedLock(SharedLock&& other) noexcept
    : file_(std::move(other.file_)),
      folderFd_(std::exchange(other.folderFd_, -1)),
      held_(std::exchange(other.held_, false)),
      why_(std::move(other.why_)) {}

SharedLock::~SharedLock() {
  std::string why;
  if (folderFd_ >= 0) CloseFile(folderFd_, why);
}

void SharedLock::Take(int fd, const std::string& name, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::string why;
    switch (TryLockFile(fd, why)) {
      case FileLock::Taken:
        held_ = true;
        return;
      case FileLock::NotAvailable:
        why_ = "no lock on " + name;
        why_ += ": " + why;
        return;
      case FileLock::HeldElsewhere:
        break;
    }
    if (std::chrono::steady_clock::now() >= until) {
      why_ =
          "another copy of the game held " + name + " for " + std::to_string(wait.count()) + " ms";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace base
