#include "base/file_lock.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>

#include <system_error>
#else
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#endif

namespace base {

#ifdef _WIN32

FileLock TryLockFile(int fd, std::string& why) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    why = "not an open file";
    return FileLock::NotAvailable;
  }
  // Windows' locks keep others from reading what they cover, so the lock
  // covers one byte far past any record's end: locking beyond the end of a
  // file is allowed, and the record itself stays readable.
  OVERLAPPED place{};
  place.Offset = 0;
  place.OffsetHigh = 0x40000000;
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place)) {
    return FileLock::Taken;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return FileLock::HeldElsewhere;
  why = std::system_category().message(static_cast<int>(error));
  return FileLock::NotAvailable;
}

#else

FileLock TryLockFile(int fd, std::string& why) {
  // flock, not fcntl: an fcntl lock belongs to the process, so closing any
  // other descriptor of the file in the same process would drop it.
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return FileLock::Taken;
    if (errno == EWOULDBLOCK) return FileLock::HeldElsewhere;
    if (errno != EINTR) break;
  }
  why = std::strerror(errno);
  return FileLock::NotAvailable;
}

#endif

}  // namespace base
