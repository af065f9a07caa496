// Files the game reads must be regular files, opened without ever waiting:
// a FIFO named as the settings file would hold every start until something
// wrote to it, a device may never end, and a folder is no file to read.
// Links are followed; a link to any of those is refused the same way.
#pragma once

#include <string>

namespace base {

struct RegularFile {
  int fd = -1;              // open for reading (blocking reads, closed on exec); -1 on failure
  bool missing = false;     // nothing at that name, or a link to nothing
  bool notRegular = false;  // something else is there; error says what
  std::string error;        // why not, in one phrase without the path
};

// Opens path for reading only if it is a regular file. Anything else is
// refused before it is opened, and checked again on the open descriptor, so
// a FIFO swapped in meanwhile is refused too. The caller closes fd.
RegularFile OpenRegularForReading(const std::string& path);

// What stands at path, links followed, when it is something other than a
// regular file: "a FIFO, not a regular file", "a link to a character
// device, not a regular file". "" for a regular file or for nothing at all.
std::string WhyNotRegularFile(const std::string& path);

}  // namespace base
