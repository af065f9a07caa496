#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "base/utf8_path.h"

namespace base {
namespace {

#ifdef _WIN32

using Status = struct _stat64;

bool StatusOf(const std::string& path, Status& status) {
  return _wstat64(PathFromUtf8(path).c_str(), &status) == 0;
}
// Windows has no links that a plain stat would tell apart.
bool IsLink(const std::string&) { return false; }
bool IsRegular(const Status& status) { return (status.st_mode & _S_IFMT) == _S_IFREG; }

std::string KindOf(const Status& status) {
  return (status.st_mode & _S_IFMT) == _S_IFDIR ? "a folder" : "a device";
}

int OpenForReading(const std::string& path) {
  return _wopen(PathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
bool StatusOf(int fd, Status& status) { return _fstat64(fd, &status) == 0; }
bool MakeBlocking(int) { return true; }
void CloseQuietly(int fd) { _close(fd); }

#else

using Status = struct stat;

bool StatusOf(const std::string& path, Status& status) { return stat(path.c_str(), &status) == 0; }
bool IsLink(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}
bool IsRegular(const Status& status) { return S_ISREG(status.st_mode); }

std::string KindOf(const Status& status) {
  if (S_ISDIR(status.st_mode)) return "a folder";
  if (S_ISFIFO(status.st_mode)) return "a FIFO";
  if (S_ISCHR(status.st_mode)) return "a character device";
  if (S_ISBLK(status.st_mode)) return "a block device";
  if (S_ISSOCK(status.st_mode)) return "a socket";
  return "something else";
}

// Without O_NONBLOCK, opening a FIFO waits for a writer; a terminal named
// by the path must not become the game's controlling terminal.
int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
bool StatusOf(int fd, Status& status) { return fstat(fd, &status) == 0; }
// Reads from a regular file never wait anyway; the flag goes so that the
// descriptor behaves as any other for whoever reads it.
bool MakeBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}
void CloseQuietly(int fd) { close(fd); }

#endif

std::string NotRegular(const std::string& path, const Status& status) {
  return (IsLink(path) ? "a link to " : "") + KindOf(status) + ", not a regular file";
}

}  // namespace

std::string WhyNotRegularFile(const std::string& path) {
  Status status{};
  if (!StatusOf(path, status) || IsRegular(status)) return {};
  return NotRegular(path, status);
}

RegularFile OpenRegularForReading(const std::string& path) {
  RegularFile file;
  Status status{};
  // Something that is no file is never opened: opening some devices does
  // something of its own.
  if (StatusOf(path, status) && !IsRegular(status)) {
    file.notRegular = true;
    file.error = NotRegular(path, status);
    return file;
  }
  const int fd = OpenForReading(path);
  if (fd < 0) {
    file.missing = errno == ENOENT;
    file.error = std::strerror(errno);
    return file;
  }
  const bool known = StatusOf(fd, status);
  if (known && !IsRegular(status)) {
    file.notRegular = true;
    file.error = NotRegular(path, status);
  } else if (!known || !MakeBlocking(fd)) {
    file.error = std::strerror(errno);
  } else {
    file.fd = fd;
    return file;
  }
  CloseQuietly(fd);
  return file;
}

}  // namespace base
