// An advisory lock on an open file, held for as long as the file stays open.
// The game holds one on each record it is writing, so that another copy of
// the game can tell a record being written from one that a killed session
// left: the system lets go of the lock when the file is closed or its process
// ends, however it ends. Only programs that ask for the lock see it; reading
// and writing the file are not held up.
#pragma once

#include <string>

namespace base {

enum class FileLock {
  Taken,          // this descriptor holds it now
  HeldElsewhere,  // another open file holds it
  NotAvailable,   // the file system has no such locks (why says so)
};

// Tries once, without waiting. A second descriptor of this process that
// opened the file on its own counts as another holder.
FileLock TryLockFile(int fd, std::string& why);

}  // namespace base
