#include "base/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/file_replacement.h"
#include "base/readable_file.h"
#include "base/utf8_path.h"

namespace base {
namespace {

#ifdef _WIN32

int OpenNew(const std::string& path) {
  return _wopen(PathFromUtf8(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                _S_IREAD | _S_IWRITE);
}

long WriteOnce(int fd, std::string_view bytes) {
  return _write(fd, bytes.data(),
                static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
}

bool MoveOntoNothing(const std::string& from, const std::string& to, bool& taken,
                     std::string& why) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails where a file is.
  if (MoveFileExW(PathFromUtf8(from).c_str(), PathFromUtf8(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD error = GetLastError();
  taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  why = std::system_category().message(static_cast<int>(error));
  return false;
}

#else

int OpenNew(const std::string& path) {
  // O_EXCL also refuses a link, even one to nothing; the umask applies.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
}

long WriteOnce(int fd, std::string_view bytes) { return write(fd, bytes.data(), bytes.size()); }

bool MoveOntoNothing(const std::string& from, const std::string& to, bool& taken,
                     std::string& why) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS)
#endif
  {
    // A file system (or a system: the browser's) that cannot rename without
    // replacing: look first.
    if (LookAtPath(to).exists) {
      taken = true;
      why = std::strerror(EEXIST);
      return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  }
  taken = errno == EEXIST;
  why = std::strerror(errno);
  return false;
}

#endif

void RemoveQuietly(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(path), ignored);
}

bool CopyBytes(int source, std::uint64_t length, int target, std::string& why) {
  std::vector<char> buffer(std::size_t{1} << 16);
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
  taken = errno == EEXIST;
  why = std::strerror(errno);
  return -1;
}

bool WriteAll(int fd, std::string_view bytes, std::string& why) {
  while (!bytes.empty()) {
    const long n = WriteOnce(fd, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = std::strerror(n < 0 ? errno : EIO);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool RenameOntoNothing(const std::string& from, const std::string& to, bool& taken,
                       std::string& why) {
  taken = false;
  return MoveOntoNothing(from, to, taken, why);
}

bool NamesOpenFile(int fd, const std::string& path) {
#ifdef _WIN32
  (void)fd;
  (void)path;
  return true;
#else
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
#endif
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
  written = written && SyncFileToDisk(fd, syncWhy);
  if (!syncWhy.empty()) why = syncWhy;
  std::string closeWhy;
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
