/*
 * Makes new files in two ways: CreateNewFile opens the path itself, while CopyToFile fills a
 * temporary file and gives it the target's name only once its bytes are synced and its descriptor
 * closed.
 */
#include "base/new_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/descriptor_io.h"
#include "base/file_replacement.h"
#include "base/readable_file.h"
#include "base/system.h"
#include "base/utf8_path.h"

namespace base {
namespace {

bool CopyBytes(int source, std::uint64_t length, int target, std::string& why) {
  std::vector<char> buffer(std::size_t{1} << 16);
  // Reads may come back short, so at advances by got, not want. With full reads, a length of
  // 150000 is copied as 65536, 65536 and 18928 bytes.
  for (std::uint64_t at = 0; at < length;) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - at));
    std::size_t got = 0;
    if (!ReadAt(source, at, buffer.data(), want, got, why)) return false;
    if (got == 0) {
      why = "the file got shorter while it was copied";
      return false;
    }
    if (!WriteAll(target, std::string_view(buffer.data(), got), why)) return false;
    at += got;
  }
  return true;
}

}  // namespace

int CreateNewFile(const std::string& path, bool& taken, std::string& why) {
  const int fd = OpenNew(path);
  if (fd >= 0) return fd;
  // Set only when the open fails, so a caller that reads taken after a success must have
  // initialized it.
  taken = errno == EEXIST;
  why = std::strerror(errno);
  return -1;
}

std::string CopyToFile(int source, std::uint64_t length, std::string_view tail,
                       const std::string& target, bool replace, bool& taken) {
  taken = false;
  std::string temporary, why;
  const std::string prefix = Utf8FromPath(PathFromUtf8(target).filename()) + ".tmp-";
  const int fd = CreateTemporaryBeside(target, prefix, temporary, why);
  if (fd < 0) return "cannot create a temporary file beside " + target + ": " + why;
  bool written = CopyBytes(source, length, fd, why) && WriteAll(fd, tail, why);
  std::string syncWhy;
  // A failed write skips the sync, which leaves syncWhy empty and the write's own reason in why.
  written = written && SyncFileToDisk(fd, syncWhy);
  if (!syncWhy.empty()) why = syncWhy;
  std::string closeWhy;
  // The close runs even after a failure, but its reason is told only when nothing failed earlier.
  if (!CloseFile(fd, closeWhy) && written) {
    written = false;
    why = closeWhy;
  }
  if (!written) {
    RemoveQuietly(temporary);
    return "cannot write " + temporary + ": " + why;
  }
  const bool renamed = replace ? RenameOver(temporary, target, why)
                               : RenameOntoNothing(temporary, target, taken, why);
  if (renamed) return "";
  RemoveQuietly(temporary);
  return (replace ? "cannot replace " : "cannot make ") + target + ": " + why;
}

}  // namespace base
