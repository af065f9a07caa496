// A lock that copies of the game sharing a folder take around each read,
// compare and replace of a file they share (the best run, the settings), so
// that one copy's replacement never lands between another's read and its
// own. It is an advisory lock, never on the shared file itself: that is
// replaced by renaming, and a lock on it would go with the old file.
#pragma once

#include <chrono>
#include <string>

#include "base/readable_file.h"

namespace base {

// How long a copy waits for another to finish with a shared file. Each
// holds it for a few milliseconds; one that stops meanwhile lets go as its
// process ends.
inline constexpr std::chrono::milliseconds kSharedLockWait{3000};

class SharedLock {
 public:
  // Takes the lock on the file at lockPath, made when missing, waiting at
  // most `wait` for another holder to let go.
  SharedLock(const std::string& lockPath, std::chrono::milliseconds wait);
  // The lock on a folder itself, which leaves nothing in it; where the
  // system locks no folders (Windows), on a file of its own in it.
  static SharedLock OnFolder(const std::string& folder, std::chrono::milliseconds wait);
  SharedLock(SharedLock&& other) noexcept;
  SharedLock& operator=(SharedLock&&) = delete;
  ~SharedLock();

  // Held until this goes. When it is not, why() says why in a clause such
  // as "another copy of the game held F for 3000 ms"; the work goes on
  // without it, as it would where the file system has no locks.
  bool held() const { return held_; }
  const std::string& why() const { return why_; }

 private:
  SharedLock() = default;
  void Take(int fd, const std::string& name, std::chrono::milliseconds wait);

  ReadableFile file_;
  int folderFd_ = -1;
  bool held_ = false;
  std::string why_;
};

}  // namespace base
