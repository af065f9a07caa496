#include "base/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <io.h>
#include <process.h>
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
#include <random>
#include <system_error>

#include "base/files_written.h"
#include "base/utf8_path.h"

namespace base {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

#ifdef _WIN32

int CreateExclusive(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

// Unique among the processes by their id, and within one by the attempt.
std::string UniqueEnding(int attempt) {
  return std::to_string(_getpid()) + "-" + std::to_string(attempt);
}

bool MatchPermissions(int, const std::string&, std::string&) { return true; }

long WriteOnce(int fd, std::string_view bytes) {
  return _write(fd, bytes.data(),
                static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
}

void RemoveQuietly(const std::string& path) { _wunlink(PathFromUtf8(path).c_str()); }

#else

int CreateExclusive(const std::filesystem::path& path) {
  // The umask applies to 0666, as for any new file.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

std::string UniqueEnding(int) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string ending;
  for (int i = 0; i < 6; ++i) ending += kChars[random() % (sizeof kChars - 1)];
  return ending;
}

// A replaced file keeps its permissions.
bool MatchPermissions(int fd, const std::string& target, std::string& why) {
  struct stat status {};
  if (stat(target.c_str(), &status) != 0) return true;  // a new file: the umask's
  if (fchmod(fd, status.st_mode & 07777) == 0) return true;
  why = ErrnoText();
  return false;
}

long WriteOnce(int fd, std::string_view bytes) { return write(fd, bytes.data(), bytes.size()); }

void RemoveQuietly(const std::string& path) { unlink(path.c_str()); }

#endif

}  // namespace

int CreateTemporaryBeside(const std::string& target, std::string_view namePrefix, std::string& path,
                          std::string& why) {
  const std::filesystem::path folder = PathFromUtf8(target).parent_path();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    path = Utf8FromPath(folder / PathFromUtf8(std::string(namePrefix) + UniqueEnding(attempt)));
    const int fd = CreateExclusive(PathFromUtf8(path));
    if (fd >= 0) {
      if (MatchPermissions(fd, target, why)) return fd;
      std::string ignored;
      CloseFile(fd, ignored);
      RemoveQuietly(path);
      return -1;
    }
    if (errno != EEXIST) break;
  }
  why = ErrnoText();
  return -1;
}

bool SyncFileToDisk(int fd, std::string& why) {
#ifdef _WIN32
  if (_commit(fd) == 0) return true;
#else
  int status = 0;
  do {
    status = fsync(fd);
  } while (status != 0 && errno == EINTR);
  if (status == 0) {
    NoteFilesWritten();
    return true;
  }
#endif
  why = ErrnoText();
  return false;
}

bool CloseFile(int fd, std::string& why) {
#ifdef _WIN32
  if (_close(fd) == 0) return true;
#else
  // After EINTR the descriptor is closed on Linux and nothing was lost.
  if (close(fd) == 0 || errno == EINTR) return true;
#endif
  why = ErrnoText();
  return false;
}

bool RenameOver(const std::string& from, const std::string& to, std::string& why) {
#ifdef _WIN32
  if (MoveFileExW(PathFromUtf8(from).c_str(), PathFromUtf8(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  why = std::system_category().message(static_cast<int>(GetLastError()));
#else
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  why = ErrnoText();
#endif
  return false;
}

bool FileReplacement::Begin(const std::string& target, std::string_view namePrefix,
                            std::string& why) {
  Abandon();
  target_ = target;
  fd_ = CreateTemporaryBeside(target, namePrefix, temporary_, why);
  if (fd_ < 0) temporary_.clear();
  return fd_ >= 0;
}

bool FileReplacement::Write(std::string_view bytes, std::string& why) {
  while (!bytes.empty()) {
    const long n = WriteOnce(fd_, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? ErrnoText() : std::strerror(EIO);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool FileReplacement::Finish(std::string& why) {
  if (fd_ < 0) {
    why = std::strerror(EBADF);
    return false;
  }
  std::string syncWhy;
  const bool synced = SyncFileToDisk(fd_, syncWhy);
  const bool closed = CloseFile(fd_, why);
  fd_ = -1;
  if (!synced) why = syncWhy;
  return synced && closed;
}

bool FileReplacement::Commit(std::string& why) {
  if (fd_ >= 0 && !Finish(why)) {
    Abandon();
    return false;
  }
  if (temporary_.empty()) {
    why = std::strerror(ENOENT);
    return false;
  }
  if (!RenameOver(temporary_, target_, why)) {
    Abandon();
    return false;
  }
  temporary_.clear();
  return true;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) {
    std::string ignored;  // the file is thrown away
    CloseFile(fd_, ignored);
    fd_ = -1;
  }
  if (!temporary_.empty()) RemoveQuietly(temporary_);
  temporary_.clear();
}

}  // namespace base
