/*
 * Judges paths by file type and words the refusal. OpenRegularForReading checks the path, opens
 * it, checks the descriptor and makes it blocking; a failure after the open closes the descriptor
 * here, so the caller owns one only on success.
 */
#include "base/regular_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/system.h"

namespace base {
namespace {

namespace fs = std::filesystem;

bool IsRegular(const FileStatus& status) { return status.type == fs::file_type::regular; }

std::string KindOf(const FileStatus& status) {
  switch (status.type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "something else";
  }
}

std::string NotRegular(const std::string& path, const FileStatus& status) {
  // status describes what a link leads to, so the path is asked separately whether it is a link
  // itself.
  return (IsLink(path) ? "a link to " : "") + KindOf(status) + ", not a regular file";
}

}  // namespace

std::string WhyNotRegularFile(const std::string& path) {
  FileStatus status;
  // A failed status call also gives "", so an empty answer does not prove that a regular file is
  // there.
  if (!StatusOfPath(path, status) || IsRegular(status)) return {};
  return NotRegular(path, status);
}

RegularFile OpenRegularForReading(const std::string& path) {
  RegularFile file;
  FileStatus status;
  // Something that is no file is never opened: opening some devices does
  // something of its own.
  if (StatusOfPath(path, status) && !IsRegular(status)) {
    file.notRegular = true;
    file.error = NotRegular(path, status);
    return file;
  }
  // Also reached when the status call above failed; the open then supplies the errno for missing
  // and error.
  const int fd = OpenWithoutWaiting(path);
  if (fd < 0) {
    file.missing = errno == ENOENT;
    file.error = std::strerror(errno);
    return file;
  }
  const bool known = StatusOfOpen(fd, status);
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
