// How the game and its tools replace a file: whole or not at all. The new
// contents go to a temporary file in the target's folder (a rename moves a
// file in one step only within one file system), which is forced to disk,
// closed and renamed over the target. Every write, flush and close is
// checked; any failure removes the temporary file and leaves the target as
// it was. Each function that can fail says why in one phrase (e.g. "No space
// left on device") without the path; callers add it. The single steps, for
// writers that keep their own file, are the system's (system.h):
// SyncFileToDisk, CloseFile, RenameOver.
#pragma once

#include <string>
#include <string_view>

namespace base {

class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement() { Abandon(); }

  // Creates the temporary file beside target (see CreateTemporaryBeside),
  // open for writing.
  bool Begin(const std::string& target, std::string_view namePrefix, std::string& why);
  // Every byte, or false. The descriptor is there for writers with a loop
  // of their own; it stays the replacement's to close.
  bool Write(std::string_view bytes, std::string& why);
  int fd() const { return fd_; }
  const std::string& temporaryPath() const { return temporary_; }
  // Forces the file to disk and closes it; the first failure is the one
  // told. The file is closed either way.
  bool Finish(std::string& why);
  // Renames the finished file over the target.
  bool Commit(std::string& why);
  // Renames the finished file to the target only where nothing is there,
  // not even a link; taken (and the temporary file gone) when something was.
  bool CommitOntoNothing(bool& taken, std::string& why);
  // Closes the temporary file if it is open and removes it, unless it was
  // committed. Safe to call more than once.
  void Abandon();

 private:
  bool Rename(bool over, bool& taken, std::string& why);

  std::string target_;
  std::string temporary_;  // "" before Begin and once renamed or removed
  int fd_ = -1;
};

// A new, empty file in the folder of target, named namePrefix and a unique
// ending, with the permissions target has (or that a new file there gets).
// Returns its descriptor and sets path, or -1 and why.
int CreateTemporaryBeside(const std::string& target, std::string_view namePrefix, std::string& path,
                          std::string& why);

}  // namespace base
