/*
 * Answers the replay tool's questions to the system with Win32 and C runtime calls. Paths come in
 * as UTF-8 and are widened before each call that takes one. Examine() and ExamineDescriptor() both
 * classify through DescribeHandle(), so a path and a descriptor that reach one disk file get equal
 * identities; a name not taken yet goes to ExamineMissing(). ReadOnce() and WriteOnce() make one
 * call each and leave repeating to the shared loops. NOMINMAX keeps windows.h from defining a min
 * macro, which would break std::min below.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/file_replacement.h"
#include "base/utf8_path.h"
#include "tools/replay/platform.h"
#include "tools/replay/platform_io.h"

namespace replay::platform {
namespace {

namespace fs = std::filesystem;

std::string Lowered(std::string text) {
  // The cast matters: bytes of non-ASCII UTF-8 can be negative as char, which tolower does not
  // accept.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// For codes from GetLastError(); failures of the C runtime set errno and go through ErrnoText()
// instead.
std::string SystemText(DWORD code) {
  return std::system_category().message(static_cast<int>(code));
}

// What a handle reaches; name stands in for the identity of a device or pipe.
bool DescribeHandle(HANDLE handle, const std::string& name, FileInfo& info, std::string& why) {
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION file{};
      if (!GetFileInformationByHandle(handle, &file)) {
        why = SystemText(GetLastError());
        return false;
      }
      info.kind =
          (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Directory : Kind::Regular;
      // Volume serial number and file index are the same for every hard link and spelling of a
      // file. The index comes in two halves: high 1 and low 5 make 4294967301.
      info.identity =
          "file " + std::to_string(file.dwVolumeSerialNumber) + ":" +
          std::to_string((std::uint64_t{file.nFileIndexHigh} << 32) | file.nFileIndexLow);
      return true;
    }
    case FILE_TYPE_CHAR:
      info.kind = Kind::Stream;
      info.characterDevice = true;
      info.identity = "device " + name;
      return true;
    // Pipes end up here. As with character devices, identities are equal only when the names
    // passed in are.
    default:
      info.kind = Kind::Stream;
      info.identity = "stream " + name;
      return true;
  }
}

bool ExamineMissing(const std::string& path, FileInfo& info, std::string& why) {
  const fs::path wide = base::PathFromUtf8(path);
  const fs::path name = wide.filename();
  // A path such as "out/" has an empty last part, and "." and ".." are folders: none of them can
  // name a new file.
  if (name.empty() || name == "." || name == "..") {
    why = std::strerror(EISDIR);
    return false;
  }
  std::error_code error;
  // The file does not exist, so only its folder can be resolved; this fails when the folder is
  // missing too. A bare name has no parent path and is looked up in the current folder.
  const fs::path folder = fs::canonical(wide.has_parent_path() ? wide.parent_path() : ".", error);
  if (error) {
    why = error.message();
    return false;
  }
  info.kind = Kind::Missing;
  info.finalPath = base::Utf8FromPath(folder / name);
  // Names differ only in case are one file to Windows.
  info.identity = "path " + Lowered(info.finalPath);
  return true;
}

}  // namespace

bool Examine(const std::string& path, FileInfo& info, std::string& why) {
  info = {};
  // Access 0 asks for neither reading nor writing, full sharing lets others keep the file open,
  // and without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened at all.
  const HANDLE handle = CreateFileW(base::PathFromUtf8(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // Only the last part of the path is missing. A missing folder gives a different code and is
    // reported as an error.
    if (code == ERROR_FILE_NOT_FOUND) return ExamineMissing(path, info, why);
    why = SystemText(code);
    return false;
  }
  const bool known = DescribeHandle(handle, Lowered(path), info, why);
  CloseHandle(handle);
  // Only a regular file needs finalPath here; folders and streams are done.
  if (!known || info.kind != Kind::Regular) return known;
  std::error_code error;
  info.finalPath = base::Utf8FromPath(fs::canonical(base::PathFromUtf8(path), error));
  if (error) why = error.message();
  return !error;
}

bool ExamineDescriptor(int fd, FileInfo& info, std::string& why) {
  info = {};
  // The handle still belongs to the descriptor, so it is not closed here. finalPath stays empty,
  // even for a regular file.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    why = std::strerror(EBADF);
    return false;
  }
  return DescribeHandle(handle, "descriptor " + std::to_string(fd), info, why);
}

int DescriptorNamed(const std::string& path) { return path == "-" ? 1 : -1; }

int OpenForReading(const std::string& path, std::string& why) {
  // Without _O_BINARY the runtime would turn CR LF into LF and take a Ctrl-Z byte as the end of
  // the file.
  const int fd = _wopen(base::PathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) why = ErrnoText();
  return fd;
}

int OpenStream(const std::string& path, std::string& why) {
  // With neither _O_CREAT nor _O_TRUNC, the name must exist and keeps its contents. Text mode
  // would put a CR before each LF and spoil a PNG.
  const int fd = _wopen(base::PathFromUtf8(path).c_str(), _O_WRONLY | _O_BINARY);
  if (fd < 0) why = ErrnoText();
  return fd;
}

long ReadOnce(int fd, char* buffer, std::size_t size) {
  // _read returns an int, so one call asks for at most INT_MAX bytes; a larger request is just a
  // short read to the caller.
  return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

long WriteOnce(int fd, std::string_view bytes) {
  return _write(fd, bytes.data(),
                static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
}

bool Rewind(int fd, std::string& why) {
  // _lseeki64 returns the new position, so 0 is success and -1 a failure.
  if (_lseeki64(fd, 0, SEEK_SET) == 0) return true;
  why = ErrnoText();
  return false;
}

bool CreateScratch(Scratch& scratch, std::string& why) {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) {
    why = error.message();
    return false;
  }
  const int fd = base::CreateTemporaryBeside(base::Utf8FromPath(folder / "shot.png"),
                                             kTemporaryPrefix, scratch.path, why);
  if (fd < 0) return false;
  _close(fd);  // the encoder opens it by name
  return true;
}

bool ReadScratch(const Scratch& scratch, std::string& bytes, std::string& why) {
  // Cleared first, so old contents never mix in. After a failed or interrupted read, bytes may
  // hold only the beginning.
  bytes.clear();
  const int fd = OpenForReading(scratch.path, why);
  if (fd < 0) return false;
  char block[1 << 16];
  std::size_t got = 0;
  bool ok = true;
  while ((ok = ReadSome(fd, block, sizeof block, got, why)) && got > 0) bytes.append(block, got);
  _close(fd);
  return ok;
}

void DropScratch(Scratch& scratch) {
  // The path is empty when no file was made or it was already dropped; the reset below makes a
  // second call do nothing.
  if (!scratch.path.empty()) _wunlink(base::PathFromUtf8(scratch.path).c_str());
  scratch = {};
}

void CatchStopSignals() {
  // The C runtime restores the default action before it calls the handler, so a second Ctrl-C ends
  // the process unless the handler installs itself again.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

}  // namespace replay::platform
