/*
 * Replaces a file by filling a temporary one in the same folder and renaming it to the target's
 * name at the end. Begin comes first, then Write, then one of the two commits, which sync and
 * close the file themselves if Finish hasn't. An open fd_ means writing is still possible; a
 * non-empty temporary_ means there is a file left to rename or remove, which Abandon does after a
 * failed commit.
 */
#include "base/file_replacement.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/descriptor_io.h"
#include "base/system.h"
#include "base/utf8_path.h"

namespace base {

int CreateTemporaryBeside(const std::string& target, std::string_view namePrefix, std::string& path,
                          std::string& why) {
  const std::filesystem::path folder = PathFromUtf8(target).parent_path();
  // Only a name already in use (EEXIST) leads to another attempt; any other error ends the search
  // at once.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    path =
        Utf8FromPath(folder / PathFromUtf8(std::string(namePrefix) + TemporaryNameEnding(attempt)));
    const int fd = OpenNew(path);
    if (fd >= 0) {
      if (TakePermissionsOf(fd, target, why)) return fd;
      CloseQuietly(fd);
      RemoveQuietly(path);
      return -1;
    }
    if (errno != EEXIST) break;
  }
  why = ErrnoText();
  return -1;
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
  return WriteAll(fd_, bytes, why);
}

bool FileReplacement::Finish(std::string& why) {
  if (fd_ < 0) {
    why = std::strerror(EBADF);
    return false;
  }
  // Kept apart from the close's message, so that a failed sync, which came first, is the one
  // reported.
  std::string syncWhy;
  const bool synced = SyncFileToDisk(fd_, syncWhy);
  const bool closed = CloseFile(fd_, why);
  fd_ = -1;
  if (!synced) why = syncWhy;
  return synced && closed;
}

bool FileReplacement::Commit(std::string& why) {
  bool taken = false;
  return Rename(true, taken, why);
}

bool FileReplacement::CommitOntoNothing(bool& taken, std::string& why) {
  return Rename(false, taken, why);
}

bool FileReplacement::Rename(bool over, bool& taken, std::string& why) {
  taken = false;
  if (fd_ >= 0 && !Finish(why)) {
    Abandon();
    return false;
  }
  if (temporary_.empty()) {
    why = std::strerror(ENOENT);
    return false;
  }
  const bool renamed = over ? RenameOver(temporary_, target_, why)
                            : RenameOntoNothing(temporary_, target_, taken, why);
  if (!renamed) {
    Abandon();
    return false;
  }
  // The file now bears the target's name, so a later Abandon must find nothing to remove.
  temporary_.clear();
  return true;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) {
    CloseQuietly(fd_);  // the file is thrown away
    fd_ = -1;
  }
  if (!temporary_.empty()) RemoveQuietly(temporary_);
  temporary_.clear();
}

}  // namespace base
