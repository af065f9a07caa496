// The calls of system.h on Windows.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

// After windows.h, which it needs.
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/descriptor_io.h"
#include "base/file_replacement.h"
#include "base/system.h"
#include "base/utf8_path.h"

namespace base {
namespace {

namespace fs = std::filesystem;

using Status = struct _stat64;

// Answers the calls of system.h through the C runtime's descriptors where it has what is needed
// and through Win32 handles where it does not: renames, locks, file identities and CPU time. Paths
// come in as UTF-8 and are widened by PathFromUtf8 at each call. Failures of the runtime are put
// into words from errno, those of Win32 by SystemText from GetLastError, and the two must not be
// mixed. Examine and ExamineDescriptor both end in DescribeHandle, so a path and a descriptor of
// one disk file get the same identity. Several calls are fixed answers for things done only on the
// other systems.
unsigned ChunkOf(std::size_t size) {
  return static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
}

// Takes a code from GetLastError, not an errno value. The code has to be fetched right after the
// failed call, before another one replaces it.
std::string SystemText(DWORD code) {
  return std::system_category().message(static_cast<int>(code));
}

void Describe(const Status& status, FileStatus& described) {
  described.size = static_cast<std::uint64_t>(status.st_size);
  switch (status.st_mode & _S_IFMT) {
    case _S_IFREG:
      described.type = fs::file_type::regular;
      break;
    case _S_IFDIR:
      described.type = fs::file_type::directory;
      break;
    case _S_IFIFO:
      described.type = fs::file_type::fifo;
      break;
    default:  // a console, NUL, a printer port
      described.type = fs::file_type::character;
      break;
  }
}

// The cast to unsigned char matters: tolower takes no negative values, and the bytes of non-ASCII
// UTF-8 are negative where char is signed.
std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What a handle reaches; name stands in for the identity of a device or pipe.
bool DescribeHandle(HANDLE handle, const std::string& name, PathInfo& info, std::string& why) {
  // The handle stays the caller's to close. finalPath is not set here, since only Examine has a
  // path to resolve.
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION file{};
      if (!GetFileInformationByHandle(handle, &file)) {
        why = SystemText(GetLastError());
        return false;
      }
      info.kind = (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Directory
                                                                          : PathKind::Regular;
      // The volume's serial number and the file's index on it, the index joined from two halves:
      // high 1 and low 2 give 4294967298. All names of one file share it, whatever their case or
      // links.
      info.identity =
          "file " + std::to_string(file.dwVolumeSerialNumber) + ":" +
          std::to_string((std::uint64_t{file.nFileIndexHigh} << 32) | file.nFileIndexLow);
      return true;
    }
    case FILE_TYPE_CHAR:
      info.kind = PathKind::Stream;
      info.characterDevice = true;
      info.identity = "device " + name;
      return true;
    // Pipes and sockets, and anything whose type the system cannot tell.
    default:
      info.kind = PathKind::Stream;
      info.identity = "stream " + name;
      return true;
  }
}

bool ExamineMissing(const std::string& path, PathInfo& info, std::string& why) {
  const fs::path wide = PathFromUtf8(path);
  const fs::path name = wide.filename();
  // A path that ends in a separator has an empty filename and, like "." and "..", can only mean a
  // folder.
  if (name.empty() || name == "." || name == "..") {
    why = std::strerror(EISDIR);
    return false;
  }
  std::error_code error;
  // The folder has to exist for canonical to succeed. A bare file name has no parent path and is
  // placed in the current folder.
  const fs::path folder = fs::canonical(wide.has_parent_path() ? wide.parent_path() : ".", error);
  if (error) {
    why = error.message();
    return false;
  }
  info.kind = PathKind::Missing;
  info.finalPath = Utf8FromPath(folder / name);
  // Names that differ only in case are one file to Windows.
  info.identity = "path " + Lowered(info.finalPath);
  return true;
}

// Windows opens a pipe without waiting for its other end.
int OpenOnce(const std::string& path, int flags, std::string& why) {
  // The flags passed in this file hold neither _O_CREAT nor _O_TRUNC, so a missing path fails and
  // an existing file keeps its content.
  const int fd = _wopen(PathFromUtf8(path).c_str(), flags);
  if (fd < 0) why = ErrnoText();
  return fd;
}

}  // namespace

int OpenNew(const std::string& path) {
  // _O_EXCL makes the call fail when the name exists. _O_BINARY keeps the runtime from turning
  // each line break written into two bytes.
  return _wopen(PathFromUtf8(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                _S_IREAD | _S_IWRITE);
}

int OpenWithoutWaiting(const std::string& path) {
  // Without _O_BINARY the runtime would turn line breaks of two bytes into one and take a Ctrl-Z
  // byte for the end of the file.
  return _wopen(PathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool MakeBlocking(int) { return true; }

// The runtime takes at most INT_MAX bytes in one call, so ChunkOf cuts larger sizes: 3 GiB asks
// for 2147483647 bytes, and the caller's loop fetches the rest.
long ReadOnce(int fd, char* buffer, std::size_t size) { return _read(fd, buffer, ChunkOf(size)); }

long WriteOnce(int fd, std::string_view bytes) {
  return _write(fd, bytes.data(), ChunkOf(bytes.size()));
}

// Moves the descriptor's place and leaves it after the bytes read, so a plain ReadOnce afterwards
// goes on from there.
long ReadOnceAt(int fd, std::uint64_t offset, char* buffer, std::size_t size) {
  if (_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) return -1;
  return _read(fd, buffer, ChunkOf(size));
}

bool Rewind(int fd, std::string& why) {
  if (_lseeki64(fd, 0, SEEK_SET) == 0) return true;
  why = ErrnoText();
  return false;
}

bool SyncFileToDisk(int fd, std::string& why) {
  // No NoteFilesWritten here, as that is for the browser alone.
  if (_commit(fd) == 0) return true;
  why = ErrnoText();
  return false;
}

bool CloseFile(int fd, std::string& why) {
  if (_close(fd) == 0) return true;
  why = ErrnoText();
  return false;
}

void CloseQuietly(int fd) { _close(fd); }

bool RenameOver(const std::string& from, const std::string& to, std::string& why) {
  // MOVEFILE_WRITE_THROUGH holds the call until the move has reached the disk. Copying is not
  // allowed for, so a move to another volume fails.
  if (MoveFileExW(PathFromUtf8(from).c_str(), PathFromUtf8(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  why = SystemText(GetLastError());
  return false;
}

bool RenameOntoNothing(const std::string& from, const std::string& to, bool& taken,
                       std::string& why) {
  taken = false;
  // Without MOVEFILE_REPLACE_EXISTING the move fails where a file is.
  if (MoveFileExW(PathFromUtf8(from).c_str(), PathFromUtf8(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  // Kept in a variable because both lines below need it and later calls may change what
  // GetLastError returns.
  const DWORD error = GetLastError();
  taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  why = SystemText(error);
  return false;
}

void RemoveQuietly(const std::string& path) { _wunlink(PathFromUtf8(path).c_str()); }

bool OpenFilesMayBeRenamedOrRemoved() { return false; }

// Unique among the processes by their id, and within one by the attempt.
std::string TemporaryNameEnding(int attempt) {
  // Process 4120 on its third try, attempt 2, gives "4120-2". The caller has to raise attempt
  // after a name that was taken, or it would get the same one again.
  return std::to_string(_getpid()) + "-" + std::to_string(attempt);
}

bool TakePermissionsOf(int, const std::string&, std::string&) { return true; }

bool PlayerMayWrite(const std::string& path) {
  // Mode 2 asks for write permission. A missing file counts as writable, since it can still be
  // created; other failures count as no.
  return _waccess(PathFromUtf8(path).c_str(), 2) == 0 || errno == ENOENT;
}

bool NamesOpenFile(int, const std::string&) { return true; }

FileLock TryLockFile(int fd, std::string& why) {
  // The handle still belongs to fd, so it is not closed here, and the lock goes when the
  // descriptor does.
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
  // The upper half of the offset: 0x40000000 times 2^32 puts the locked byte at 2^62. Every copy
  // of the game has to use the same place, since locks on different bytes do not see each other.
  place.OffsetHigh = 0x40000000;
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place)) {
    return FileLock::Taken;
  }
  const DWORD error = GetLastError();
  // With LOCKFILE_FAIL_IMMEDIATELY a lock held by another comes back as one of these two codes
  // instead of waiting.
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return FileLock::HeldElsewhere;
  why = SystemText(error);
  return FileLock::NotAvailable;
}

bool FoldersTakeLocks() { return false; }

// Always fails, in keeping with FoldersTakeLocks; a caller that wants to lock a folder has to use
// a file in it.
int OpenFolderForLocking(const std::string&, std::string& why) {
  why = "the system locks no folders";
  return -1;
}

bool StatusOfPath(const std::string& path, FileStatus& status) {
  Status found{};
  if (_wstat64(PathFromUtf8(path).c_str(), &found) != 0) return false;
  Describe(found, status);
  return true;
}

bool StatusOfOpen(int fd, FileStatus& status) {
  Status found{};
  if (_fstat64(fd, &found) != 0) return false;
  Describe(found, status);
  return true;
}

bool IsLink(const std::string&) { return false; }

bool Examine(const std::string& path, PathInfo& info, std::string& why) {
  info = {};
  // Access 0 asks for the attributes alone, so neither read permission nor exclusive use is
  // needed, and sharing everything keeps other programs from being held up.
  // FILE_FLAG_BACKUP_SEMANTICS is what lets the call open a folder.
  const HANDLE handle = CreateFileW(PathFromUtf8(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // Only the last name is missing in this case. A missing folder on the way gives another code
    // and is reported as an error.
    if (code == ERROR_FILE_NOT_FOUND) return ExamineMissing(path, info, why);
    why = SystemText(code);
    return false;
  }
  // The lowered path serves as the identity of a device, so that "NUL" and "nul" are one; a disk
  // file gets its index instead.
  const bool known = DescribeHandle(handle, Lowered(path), info, why);
  CloseHandle(handle);
  if (!known || info.kind != PathKind::Regular) return known;
  std::error_code error;
  // canonical follows links, so a replacement lands on the file itself and the link stays.
  info.finalPath = Utf8FromPath(fs::canonical(PathFromUtf8(path), error));
  if (error) why = error.message();
  return !error;
}

bool ExamineDescriptor(int fd, PathInfo& info, std::string& why) {
  info = {};
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    why = std::strerror(EBADF);
    return false;
  }
  // Gives no finalPath, even for a regular file.
  return DescribeHandle(handle, "descriptor " + std::to_string(fd), info, why);
}

// 1 is standard output; the other names that Linux knows mean nothing here.
int DescriptorNamed(const std::string& path) { return path == "-" ? 1 : -1; }

void MakeStandardOutputBinary() { _setmode(_fileno(stdout), _O_BINARY); }

int OpenWaitingToRead(const std::string& path, std::string& why) {
  return OpenOnce(path, _O_RDONLY | _O_BINARY, why);
}

int OpenWaitingToWrite(const std::string& path, std::string& why) {
  return OpenOnce(path, _O_WRONLY | _O_BINARY, why);
}

bool CreateScratch(Scratch& scratch, std::string_view name, std::string& why) {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) {
    why = error.message();
    return false;
  }
  // For the name "png" the prefix is ".png-".
  std::string prefix = ".";
  prefix.append(name).append("-");
  const int fd =
      CreateTemporaryBeside(Utf8FromPath(folder / "shot.png"), prefix, scratch.path, why);
  if (fd < 0) return false;
  // scratch.fd is not set, so ReadScratch and DropScratch go by scratch.path alone.
  _close(fd);  // the library opens it by name
  return true;
}

bool ReadScratch(const Scratch& scratch, std::string& bytes, std::string& why) {
  bytes.clear();
  const int fd = OpenWaitingToRead(scratch.path, why);
  if (fd < 0) return false;
  char block[1 << 16];
  std::size_t got = 0;
  bool ok = true;
  // ReadSome gives true with got at 0 at the end of the file, which leaves ok true; a failure or a
  // stop signal makes it false with why set, and bytes keeps what came before.
  while ((ok = ReadSome(fd, block, sizeof block, got, why, StopSignals::Heeded)) && got > 0) {
    bytes.append(block, got);
  }
  _close(fd);
  return ok;
}

void DropScratch(Scratch& scratch) {
  // The file lies on disk and stays there unless it is removed. Whoever wrote it must have closed
  // it by now, as Windows removes no open file. The reset empties the path, so a second call does
  // nothing.
  if (!scratch.path.empty()) _wunlink(PathFromUtf8(scratch.path).c_str());
  scratch = {};
}

void CatchStopSignals() {
  // The runtime puts the default action back before it calls the handler, so a second signal ends
  // the program. It has no SIGHUP or SIGPIPE to set.
  std::signal(SIGINT, NoteStopSignal);
  std::signal(SIGTERM, NoteStopSignal);
}

// There clock() counts wall time.
double ProcessCpuSeconds() {
  FILETIME created, ended, kernel, user;
  if (GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user) == 0) return 0;
  const auto hundredNanos = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime);
  };
  // FILETIME counts in steps of 100 nanoseconds, ten million to the second: kernel and user times
  // adding up to 25000000 give 2.5.
  return (hundredNanos(kernel) + hundredNanos(user)) / 1e7;
}

int SilenceStandardError() { return -1; }

void RestoreStandardError(int) {}

StandardErrorCapture CaptureStandardError() { return {}; }

std::string EndStandardErrorCapture(StandardErrorCapture&) { return {}; }

bool DataBesideProgram() { return true; }

std::tm UtcOf(std::time_t unixSeconds) {
  std::tm utc{};
  // Microsoft's gmtime_s takes the result first and the time second, the reverse of the C
  // standard's function of that name.
  gmtime_s(&utc, &unixSeconds);
  return utc;
}

std::optional<std::string> XdgUserFolder(UserFiles) { return std::nullopt; }

// Always returns a value: when the system names no folder the string is empty, which callers must
// tell from the nullopt of other systems.
std::optional<std::string> SystemKnownFolder(KnownFolder folder) {
  const KNOWNFOLDERID& id =
      folder == KnownFolder::Documents ? FOLDERID_Documents : FOLDERID_Downloads;
  PWSTR wide = nullptr;
  std::string path;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &wide))) {
    path = Utf8FromPath(std::filesystem::path(wide));
  }
  // Has to run whether or not the call succeeded; a null pointer is allowed.
  CoTaskMemFree(wide);
  // Working on single bytes is enough, since in UTF-8 the byte of a backslash never occurs inside
  // a longer character.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace base
