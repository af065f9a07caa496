#include "base/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/utf8_path.h"

namespace base {
namespace {

namespace fs = std::filesystem;

std::string KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::symlink:
      return "a symbolic link";
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "something else";
  }
}

#ifdef _WIN32

int OpenWithoutWaiting(const std::string& path) {
  return _wopen(PathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY);
}

// False when the system cannot say; kind stays "" for a regular file.
bool Examine(int fd, std::uint64_t& size, std::string& kind) {
  struct _stat64 status {};
  if (_fstat64(fd, &status) != 0) return false;
  size = static_cast<std::uint64_t>(status.st_size);
  const int type = status.st_mode & _S_IFMT;
  if (type == _S_IFREG) return true;
  kind = KindOf(type == _S_IFDIR   ? fs::file_type::directory
                : type == _S_IFIFO ? fs::file_type::fifo
                                   : fs::file_type::character);
  return true;
}

void CloseQuietly(int fd) { _close(fd); }

long ReadOnceAt(int fd, std::uint64_t offset, char* buffer, std::size_t size) {
  if (_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) return -1;
  return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

#else

int OpenWithoutWaiting(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// False when the system cannot say; kind stays "" for a regular file.
bool Examine(int fd, std::uint64_t& size, std::string& kind) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return false;
  size = static_cast<std::uint64_t>(status.st_size);
  const mode_t type = status.st_mode & S_IFMT;
  if (type == S_IFREG) return true;
  kind = KindOf(type == S_IFDIR                      ? fs::file_type::directory
                : type == S_IFIFO                    ? fs::file_type::fifo
                : type == S_IFSOCK                   ? fs::file_type::socket
                : type == S_IFCHR || type == S_IFBLK ? fs::file_type::character
                                                     : fs::file_type::unknown);
  return true;
}

void CloseQuietly(int fd) { close(fd); }

long ReadOnceAt(int fd, std::uint64_t offset, char* buffer, std::size_t size) {
  return pread(fd, buffer, size, static_cast<off_t>(offset));
}

#endif

}  // namespace

ReadableFile::ReadableFile(ReadableFile&& other) noexcept { *this = std::move(other); }

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) CloseQuietly(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    missing_ = other.missing_;
    why_ = std::move(other.why_);
  }
  return *this;
}

std::uint64_t ReadableFile::CurrentSize() const {
  std::uint64_t size = size_;
  std::string kind;
  if (fd_ >= 0) Examine(fd_, size, kind);
  return size;
}

ReadableFile::~ReadableFile() {
  if (fd_ >= 0) CloseQuietly(fd_);  // read only: nothing to lose
}

ReadableFile OpenReadableFile(const std::string& path) {
  ReadableFile file;
  const int fd = OpenWithoutWaiting(path);
  if (fd < 0) {
    file.missing_ = errno == ENOENT;
    file.why_ = std::strerror(errno);
    return file;
  }
  std::string kind;
  if (!Examine(fd, file.size_, kind) || !kind.empty()) {
    file.why_ = kind.empty() ? std::strerror(errno) : "not a regular file (" + kind + ")";
    CloseQuietly(fd);
    return file;
  }
  file.fd_ = fd;
  return file;
}

PathEntry LookAtPath(const std::string& path) {
  std::error_code code;
  const fs::file_status status = fs::symlink_status(PathFromUtf8(path), code);
  PathEntry entry;
  entry.exists = !code && status.type() != fs::file_type::not_found;
  entry.regular = entry.exists && status.type() == fs::file_type::regular;
  if (entry.exists && !entry.regular) entry.kind = KindOf(status.type());
  return entry;
}

bool ReadAt(int fd, std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got,
            std::string& why) {
  for (;;) {
    const long n = ReadOnceAt(fd, offset, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return true;
    }
    if (errno != EINTR) break;
  }
  why = std::strerror(errno);
  return false;
}

}  // namespace base
