/*
 * Opens files without waiting and gives a ReadableFile the descriptor only once that descriptor
 * proves to be a regular file; otherwise fd_ stays -1 and why_ tells the reason. ReadAt reads a
 * descriptor at a given offset, and LookAtPath examines a name without opening it.
 */
#include "base/readable_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/system.h"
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

// False when the system cannot say; kind stays "" for a regular file.
bool Examine(int fd, std::uint64_t& size, std::string& kind) {
  FileStatus status;
  if (!StatusOfOpen(fd, status)) return false;
  size = status.size;
  if (status.type != fs::file_type::regular) kind = KindOf(status.type);
  return true;
}

}  // namespace

// The member initializers have already set fd_ to -1, so the assignment finds no descriptor to
// close.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept { *this = std::move(other); }

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) CloseQuietly(fd_);
    // The source is left with -1, so that its destructor does not close the descriptor that now
    // belongs here.
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    missing_ = other.missing_;
    why_ = std::move(other.why_);
  }
  return *this;
}

std::uint64_t ReadableFile::CurrentSize() const {
  // Examine sets size only after its status call succeeds, so this starting value survives a
  // failure.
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
    // An empty kind means the status call itself failed, so the reason comes from errno, read
    // before CloseQuietly can change it.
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
  // An error counts as nothing there: a path that cannot be examined reports exists as false too.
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
    // A read interrupted by a signal is tried again at the same offset; other errors end the loop.
    if (errno != EINTR) break;
  }
  why = std::strerror(errno);
  return false;
}

}  // namespace base
