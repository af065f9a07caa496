// Files the player owns are replaced whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Replaces the file at path with contents, whole or not at all (see
// file_replacement.h): a replaced file keeps its permissions. When path is
// a symbolic link, or a chain of them, the file at its end is replaced, with
// the temporary file beside it, and every link is kept; where the last link
// points to nothing yet, the file is made there, in a folder that must
// exist (the link stays a link). What is not a regular file (a link to /dev/null,
// a FIFO, a folder) is never replaced, nor is a file the player cannot
// write (see WhyNotReplaceable). Returns "" on success, otherwise why not;
// on failure path is untouched and the temporary file removed.
std::string WriteFileAtomically(const std::string& path, std::string_view contents);

// Writes a new file at path, whole or not at all, only where nothing is:
// never over a file, a link (even one to nothing) or anything else, also
// not over one that another program makes there while this one writes.
// taken when something was there, and then nothing is written. Returns ""
// on success, otherwise why not.
std::string WriteNewFileAtomically(const std::string& path, std::string_view contents, bool& taken);

// Why the file at path, links followed, must be left as it is: "a link to
// a character device, not a regular file", "read-only". "" when it may be
// replaced, or when there is none yet. Read-only means the player cannot
// write the file itself: no write access, or, for a file of the player's,
// no write permission for its owner (which root would write regardless).
std::string WhyNotReplaceable(const std::string& path);

struct ReadResult {
  std::optional<std::string> text;  // nullopt when the file could not be read
  bool missing = false;             // it does not exist
  bool notRegular = false;          // something other than a regular file: error says what
  bool cut = false;                 // longer than the limit: text holds the start
  std::string error;
};

// Reads at most maxBytes of a regular file (see regular_file.h): never
// waits on a FIFO nor reads a device.
ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes);

}  // namespace base
