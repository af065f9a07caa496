// One place the tool writes to, with every write, flush and close checked.
// A regular file (or a name not taken yet) is replaced as the game replaces
// its files (base/file_replacement.h), renamed into place by Commit()
// only once the whole run succeeded, so that a failed or interrupted run
// leaves the file as it was. A stream (standard output, a device, a pipe) is
// written in place: never truncated, never removed.
#pragma once

#include <memory>
#include <string>

#include "base/file_replacement.h"
#include "base/readable_file.h"
#include "base/system.h"

namespace replay {

// The start of the name of each file the tool writes before renaming it
// into place, in the folder it goes to.
inline constexpr char kTemporaryPrefix[] = ".scroll-runner-replay-";

class OutputFile {
 public:
  // name is the path as the command line gave it, for messages. descriptor
  // is the open descriptor the path stands for, or -1 for a named file.
  static std::unique_ptr<OutputFile> Open(const std::string& name, int descriptor,
                                          const base::PathInfo& info, std::string& error);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Bytes waiting to be written; writers append here.
  std::string& buffer() { return buffer_; }
  // Writes the buffer out once it is large.
  void FlushIfFull();
  // Writes what is left; for a file, forces it to disk and closes it.
  bool Finish();
  // Renames a finished file into place; nothing to do for a stream.
  bool Commit();
  // After a failed run: a file's temporary copy is removed, leaving the path
  // as it was; a stream gets what is left, as it has had the rest.
  bool Abandon();

  bool failed() const { return failed_; }
  // "cannot write NAME: why"
  const std::string& error() const { return error_; }

 private:
  explicit OutputFile(std::string name) : name_(std::move(name)) {}
  bool stream() const { return !replacing_; }
  bool Flush();
  void CloseAndRemove();
  bool Fail(const std::string& why);

  std::string name_;
  int fd_ = -1;
  bool ownsFd_ = true;  // false for a descriptor the shell opened
  bool replacing_ = false;
  base::FileReplacement replacement_;  // a file's; it owns fd_
  // The temporary file opened again and locked, until this goes: other runs
  // see that it is being written (stale_temporaries.h).
  base::ReadableFile held_;
  std::string buffer_;
  bool finished_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace replay
